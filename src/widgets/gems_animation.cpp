/*
 * Spawns a burst of clones around a point, grows them from a tenth to full size, then sends each
 * along a bent path and destroys it. Two timed events run in sequence: the end callback of the
 * pop-in adds the flight. Both share one heap-held list of gems and start points, which lives as
 * long as a callback holds it.
 */
#include "widgets/gems_animation.h"

#include <algorithm>
#include <vector>

#include "timeline/event_manager.h"
#include "runtime/audio/sound_player.h"
#include "runtime/core/engine.h"
#include "runtime/core/random.h"
#include "runtime/core/record_type.h"

namespace tf {

TF_REGISTER_RECORD(GemsAnimation)

namespace {

constexpr float kPopSeconds = 0.25f;

} // namespace

Vec3 GemsAnimation::Lerp(Vec3 a, Vec3 b, float t) const {
  const Vec3 d = b - a;
  // Points closer than 1e-5 give no usable direction; a zero one puts the control point on the
  // midpoint.
  const Vec3 n = d.Length() < 1e-5f ? Vec3{} : d.Normalized();
  const Vec3 side{-n.y, n.x, n.z};
  // For a = (0, 0), b = (0, 10) and `smooth` = 10 the control point is (-10, 5), and t = 0.5 gives
  // (-5, 5): the path bulges by half of `smooth`.
  const Vec3 control = (a + b) * 0.5f + side * smooth;
  const float u = std::clamp(t, 0.0f, 1.0f);
  return Vec3::Lerp(Vec3::Lerp(a, control, u), Vec3::Lerp(control, b, u), u);
}

void GemsAnimation::Animate(const Transform& obj, std::function<void()> onFinish) const {
  struct Flight {
    std::vector<Ref<GameObject>> gems;
    std::vector<Vec3> starts;
  };
  auto flight = std::make_shared<Flight>();
  const Vec3 at = obj.position();
  for (int32_t i = 0; i < count; ++i) {
    const float x = Random::Range(-range, range);
    const float y = Random::Range(-range, range);
    const Vec3 start = at + Vec3{x, y, 0};
    flight->starts.push_back(start);
    GameObject* gem = gemTemplate ? Instantiate(*gemTemplate, start, Quat::Identity()) : nullptr;
    if (gem) gem->transform().SetLocalScale({0.1f, 0.1f, 0.1f});
    // A null gem is stored too, so that gems[i] and starts[i] stay a pair.
    flight->gems.emplace_back(gem);
  }
  PlayInstantSound(clip);
  // A copy of the numbers: the path must not change if the record does while gems fly.
  const GemsAnimation path = *this;
  EventManager::GetInstance().AddEvent(
      nullptr, UpdateMethod::Update, kPopSeconds,
      [flight](TemporaryEvent& e) {
        const float s = 0.1f + 0.9f * e.Progress();
        for (const Ref<GameObject>& g : flight->gems)
          if (g) g->transform().SetLocalScale({s, s, s});
      },
      [flight, path, onFinish](TemporaryEvent&) {
        EventManager::GetInstance().AddEvent(
            nullptr, UpdateMethod::Update, path.lifeTime,
            [flight, path](TemporaryEvent& e) {
              for (size_t i = 0; i < flight->gems.size(); ++i) {
                GameObject* g = flight->gems[i].Get();
                if (!g) continue;
                // Taking the gem's own z as the target keeps the flight flat.
                const Vec3 to{path.lastPos.x, path.lastPos.y, g->transform().position().z};
                g->transform().SetPosition(path.Lerp(flight->starts[i], to, e.Progress()));
              }
            },
            [flight, onFinish](TemporaryEvent&) {
              for (const Ref<GameObject>& g : flight->gems)
                if (g) Destroy(g.Get());
              // Runs even when no gem could be created.
              if (onFinish) onFinish();
            });
      });
}

} // namespace tf
