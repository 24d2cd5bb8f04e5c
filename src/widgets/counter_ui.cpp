/*
 * Plays a label's pop as two chained timeline events. The first blends from rest to peak, and its
 * finish callback adds the second, which blends back. The callbacks hold a Ref and look the
 * component up on each call, so a pop does nothing more once its component is gone.
 */
#include "widgets/counter_ui.h"

#include "runtime/core/game_object.h"
#include "runtime/ui/text.h"
#include "timeline/event_manager.h"

namespace tf {

TF_REGISTER_COMPONENT(CounterUI)

void CounterUI::OnCreate() {
  // A label that is already assigned wins over the one on this object.
  if (!text) text = gameObject().GetComponent<Text>();
  if (Text* t = text.Get()) defaultColor = t->color;
  defaultScale = transform().localScale();
}

void CounterUI::Apply(Vec3 scale, Color color) {
  transform().SetLocalScale(scale);
  if (Text* t = text.Get()) t->color = color;
}

void CounterUI::Animate() {
  // Values copied now: P0 rest scale, P1 peak scale, P2 rest colour, P3 peak colour.
  Vec3 restScale = defaultScale, peakScale = defaultScale * fadeSizeMultiplier;
  Color restColor = defaultColor, peakColor = fadeColor;
  Ref<CounterUI> self = this;
  auto secondHalf = [self](TemporaryEvent& first) {
    CounterUI* c = self.Get();
    if (!c) return;
    EventManager::GetInstance().AddEvent(
        c, UpdateMethod::Update, c->fadeTime * 0.5f,
        [self](TemporaryEvent& e) {
          if (CounterUI* u = self.Get()) {
            float p = e.Progress();
            // The indices run from peak to rest here, the reverse of the first half.
            u->Apply(Vec3::Lerp(e.Param<Vec3>(1), e.Param<Vec3>(0), p),
                     Color::Lerp(e.Param<Color>(3), e.Param<Color>(2), p));
          }
        },
        [self](TemporaryEvent& e) {
          // The step that ends an event calls only the finish callback, so the last blend may stop
          // short of rest; this writes the exact rest values.
          if (CounterUI* u = self.Get()) u->Apply(e.Param<Vec3>(0), e.Param<Color>(2));
        },
        first.parameters[0], first.parameters[1], first.parameters[2], first.parameters[3]);
  };
  EventManager::GetInstance().AddEvent(
      this, UpdateMethod::Update, fadeTime * 0.5f,
      [self](TemporaryEvent& e) {
        if (CounterUI* u = self.Get()) {
          float p = e.Progress();
          u->Apply(Vec3::Lerp(e.Param<Vec3>(0), e.Param<Vec3>(1), p), Color::Lerp(e.Param<Color>(2), e.Param<Color>(3), p));
        }
      },
      secondHalf, restScale, peakScale, restColor, peakColor);
}

} // namespace tf
