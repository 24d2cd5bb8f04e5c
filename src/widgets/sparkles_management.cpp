#include "widgets/sparkles_management.h"

#include "timeline/event_manager.h"
#include "runtime/core/game_object.h"
#include "runtime/core/random.h"

namespace tf {

TF_REGISTER_COMPONENT(SparklesManagement)

void SparklesManagement::OnCreate() {
  current = 0;
  ChainStep();
}

void SparklesManagement::ChainStep() {
  CreateSparkle();
  Ref<SparklesManagement> self(this);
  EventManager::GetInstance().AddEvent(this, UpdateMethod::Update, Random::Range(minTime, maxTime), nullptr,
                                       [self](TemporaryEvent&) {
                                         if (SparklesManagement* s = self.Get()) s->ChainStep();
                                       });
}

void SparklesManagement::CreateSparkle() {
  if (sparkles.empty()) return;
  Ref<UiRect> s = sparkles[size_t(current) % sparkles.size()];
  current = int32_t((size_t(current) + 1) % sparkles.size());
  if (!s) return;
  s->gameObject().SetShown(true);
  const float start = effectCurve.Evaluate(0);
  s->transform().SetLocalScale({start, start, start});
  // World positions of UI objects are canvas points. The move goes through the UiRect offset:
  // the first layout of a pooled image that was never shown would drop a move of its transform.
  const Vec2 to{Random::Range(0.0f, size.x), Random::Range(0.0f, size.y)};
  s->offset += to - s->transform().position().xy();
  const Curve curve = effectCurve;
  EventManager::GetInstance().AddEvent(
      nullptr, UpdateMethod::Update, duration,
      [s, curve](TemporaryEvent& e) {
        if (!s) return;
        const float k = curve.Evaluate(e.timeToFinish > 0 ? e.timer / e.timeToFinish : 1);
        s->transform().SetLocalScale({k, k, k});
      },
      [s](TemporaryEvent&) {
        if (s) s->gameObject().SetShown(false);
      });
}

} // namespace tf
