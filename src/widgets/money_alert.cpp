/*
 * Shows a label at a given offset, moves it through a timed event and hides it when that event
 * ends.
 */
#include "widgets/money_alert.h"

#include "timeline/event_manager.h"
#include "runtime/core/game_object.h"
#include "runtime/ui/ui_rect.h"

namespace tf {

TF_REGISTER_COMPONENT(MoneyAlert)

void MoneyAlert::Init(Vec2 position) {
  UiRect* rt = text.Get();
  if (!rt) return;
  rt->gameObject().SetShown(true);
  rt->offset = position;
  // The callbacks hold the label and the speed themselves, so they never reach back into this
  // component.
  Ref<UiRect> label = text;
  float rise = speed;
  EventManager::GetInstance().AddEvent(
      nullptr, UpdateMethod::Update, duration,
      [label, rise](TemporaryEvent& e) {
        if (UiRect* r = label.Get()) r->offset.y += rise * e.DeltaTime();
      },
      [label](TemporaryEvent&) {
        if (UiRect* r = label.Get()) r->gameObject().SetShown(false);
      });
}

} // namespace tf
