/*
 * Places and shows a label, then leaves its rise and its hiding to a timed event.
 */
#include "menus/money_alert.h"

#include "timeline/event_manager.h"
#include "runtime/core/game_object.h"
#include "runtime/ui/rect_transform.h"

namespace tf {

TF_REGISTER_COMPONENT(MoneyAlert)

void MoneyAlert::Init(Vec2 position) {
  RectTransform* rt = text.Get();
  if (!rt) return;
  rt->gameObject().SetActive(true);
  rt->anchoredPosition = position;
  // The callbacks capture this Ref and a copy of `speed` instead of `this`. At speed 10 for 0.5
  // seconds the label rises about 5 units.
  Ref<RectTransform> label = text;
  float rise = speed;
  EventManager::GetInstance().AddEvent(
      nullptr, UpdateMethod::Update, duration,
      [label, rise](TemporaryEvent& e) {
        if (RectTransform* r = label.Get()) r->anchoredPosition.y += rise * e.DeltaTime();
      },
      [label](TemporaryEvent&) {
        if (RectTransform* r = label.Get()) r->gameObject().SetActive(false);
      });
}

} // namespace tf
