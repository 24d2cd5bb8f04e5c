#include "menus/menu_clouds_management.h"

#include <cmath>

#include "runtime/core/time.h"
#include "runtime/core/transform.h"

namespace tf {

TF_REGISTER_COMPONENT(MenuCloudsManagement)

void MenuCloudsManagement::Update() {
  float s = speed * Time::deltaTime();
  Transform& t = transform();
  t.SetPosition(t.position() + Vec3{s, 0, 0});
  distance += std::fabs(s);
  if (width > 0 && distance >= width) {
    // Back by one width against the drift: the strip repeats itself there.
    float back = speed < 0 ? width : -width;
    t.SetPosition(t.position() + Vec3{back, 0, 0});
    distance -= width;
  }
}

} // namespace tf
