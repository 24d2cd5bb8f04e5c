/*
 * Holds three independent visual components and an HSV conversion. The scale loop runs in a
 * timeline event added at Start, the random colour is set on each enable, and the rotation
 * advances every frame.
 */
#include "widgets/scale_animator_modifier.h"

#include <cmath>

#include "runtime/core/game_object.h"
#include "runtime/core/random.h"
#include "runtime/core/time.h"
#include "runtime/render/sprite.h"
#include "timeline/event_manager.h"

namespace tf {

TF_REGISTER_COMPONENT(ScaleAnimatorModifier)
TF_REGISTER_COMPONENT(ColorRandomizer)
TF_REGISTER_COMPONENT(Rotator)

void ScaleAnimatorModifier::Start() {
  Ref<ScaleAnimatorModifier> self = this;
  EventManager::GetInstance().AddEvent(
      &gameObject(), UpdateMethod::Update,
      [self](TemporaryEvent& e) {
        ScaleAnimatorModifier* m = self.Get();
        if (!e.target || !m) {
          // The object is gone: take the event off the timeline.
          e.Stop(false);
          return;
        }
        // The scale as it was at Start, passed as the event's parameter: the factors multiply this
        // and not the current scale, so they do not compound.
        Vec3 s = e.Param<Vec3>(0);
        float t = m->scaleDuration > 0 ? e.timer / m->scaleDuration : 0;
        // Only the fraction counts: 1.25 s with a 0.5 s loop is t = 2.5, so the curves are read at
        // 0.5.
        float f = t - std::floor(t);
        float x, y;
        if (m->seperate) {
          x = m->scaleMultiplier.Evaluate(f) * s.x;
          y = m->scaleMultiplierY.Evaluate(f) * s.y;
        } else {
          float k = m->scaleMultiplier.Evaluate(f);
          x = s.x * k;
          y = s.y * k;
        }
        m->transform().SetLocalScale({x, y, 0});
      },
      transform().localScale());
}

Color ColorFromHsv(float h, float s, float v) {
  h = h - std::floor(h);
  float c = v * s;
  float hp = h * 6;
  float x = c * (1 - std::fabs(std::fmod(hp, 2.0f) - 1));
  float r = 0, g = 0, b = 0;
  // For h = 0.25, s = 1, v = 0.5: c = 0.5, hp = 1.5 and x = 0.25, so case 1 gives (0.25, 0.5, 0).
  switch (int(hp) % 6) {
    case 0: r = c; g = x; break;
    case 1: r = x; g = c; break;
    case 2: g = c; b = x; break;
    case 3: g = x; b = c; break;
    case 4: r = x; b = c; break;
    default: r = c; b = x; break;
  }
  float m = v - c;
  return {r + m, g + m, b + m, 1};
}

void ColorRandomizer::OnEnable() {
  float hue = Random::Range(0.0f, 1.0f);
  if (auto* sprite = gameObject().GetComponent<Sprite>()) sprite->color = ColorFromHsv(hue, saturation, value);
}

void Rotator::Update() {
  Vec3 d = speed * Time::deltaTime();
  // Normalizing each frame keeps rounding errors from building up in the quaternion.
  transform().SetLocalRotation((transform().localRotation() * Quat::Euler(d.x, d.y, d.z)).Normalized());
}

} // namespace tf
