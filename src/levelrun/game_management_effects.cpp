// GameManagement's effects, as the rest of the run asks for them — the play field's extent
// (from the camera) and the camera shake.
#include "levelrun/game_management.h"

#include <algorithm>

#include "player/vibration.h"
#include "runtime/core/random.h"
#include "runtime/render/camera.h"
#include "timeline/event_manager.h"

namespace tf {

// Prefers the camera kept in cam and asks for the main one only when that is unset or gone. With
// halfViewHeight 16 and aspect 0.5 the result is {16, 32}, the same as the fallback.
Vec2 GameManagement::PlayField() const {
  Camera* camera = cam.Get();
  if (!camera) camera = Camera::main();
  if (!camera) return {16, 32};
  return {camera->halfViewHeight, camera->halfViewHeight / camera->aspect()};
}

void GameManagement::ShakeCamera() {
  Camera* camera = cam.Get();
  if (!camera) return;
  Vibration::Vibrate(10);
  Vec3 d = Vec3{Random::Value(), Random::Value(), Random::Value()};
  float length = d.Length();
  // Scales the random direction to 0.25 units; the test keeps a zero vector from dividing by zero.
  d = length > 0 ? d * (0.25f / length) : Vec3{};
  Vec3 p = camera->transform().position();
  Ref<Camera> target(camera);
  // camPos rather than p, because a shake begun during another one reads an already displaced
  // position.
  Vec3 rest = camPos;
  EventManager::GetInstance().AddEvent(
      camera, UpdateMethod::Update, 0.5f,
      [target, d](TemporaryEvent&) mutable {
        if (!target) return;
        target->transform().SetPosition(target->transform().position() + d);
        // Each step reverses and shrinks the push: 0.25, -0.1875, about 0.14 and so on.
        d = d * -0.75f;
      },
      [target, p, rest](TemporaryEvent&) {
        if (!target) return;
        EventManager::GetInstance().AddEvent(
            target.Get(), UpdateMethod::Update, 0.1f,
            [target, p, rest](TemporaryEvent& e) {
              if (!target) return;
              float t = e.Progress();
              target->transform().SetPosition(rest + (p - rest) * t);
            },
            [target, rest](TemporaryEvent&) {
              if (target) target->transform().SetPosition(rest);
            });
      });
}

} // namespace tf
