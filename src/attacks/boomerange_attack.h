#pragma once
// `BoomerangeAttack`: a ring of blades spreads out from the tank, circles it for the attack's
// lifetime (less the spreading and the folding) and folds back in. The blades' template is tagged
// "Boomerange": enemies they touch lose health. All three phases pause with the run.
#include <vector>

#include "player/attack_record.h"
#include "runtime/core/game_object.h"
#include "runtime/core/ref.h"
#include "runtime/math/vec.h"

namespace tf {

class BoomerangeAttack final : public SpecialAttack {
public:
  template <class F> static void Fields(F& f) {
    SpecialAttack::Fields(f);
    f.Field("boomerangeTemplate", &BoomerangeAttack::boomerangeTemplate);
    f.Field("boomerangesCount", &BoomerangeAttack::boomerangesCount).Range(0, 100);
    f.Field("enterExitDuration", &BoomerangeAttack::enterExitDuration).Range(0.01, 3600);
    f.Field("localRotateSpeed", &BoomerangeAttack::localRotateSpeed).Range(-360, 360);
    f.Field("rotateSpeed", &BoomerangeAttack::rotateSpeed).Range(-360, 360);
    f.Field("radius", &BoomerangeAttack::radius).Range(0, 1000);
  }

  Ref<GameObject> boomerangeTemplate;  // one blade
  int32_t boomerangesCount = 2;
  float enterExitDuration = 0.5f;      // seconds of the spreading and of the folding
  float localRotateSpeed = 20;         // degrees per physics step, each blade about its own axis
  float rotateSpeed = 2;               // degrees per physics step, the ring around the tank
  float radius = 6;                    // units from the tank

  bool DoAttack(Player& player) override;

  /// The blades' offsets from the tank at the end of the spreading: (0, radius) turned by
  /// 360 / count degrees once for the first blade, twice for the second, and so on.
  static std::vector<Vec3> BladeOffsets(int32_t count, float radius);
};

} // namespace tf
