/*
 * Applies changes to a label through a Ref that may be empty; the pop also needs a CounterUI on
 * the label's own object.
 */
#include "menus/label_updates.h"

#include "runtime/core/game_object.h"
#include "runtime/ui/text.h"
#include "widgets/counter_ui.h"

namespace tf::menu_labels {

void SetText(const Ref<Text>& label, std::string text) {
  if (Text* t = label.Get()) t->text = std::move(text);
}

void Pop(const Ref<Text>& label) {
  if (Text* t = label.Get())
    if (CounterUI* pop = t->gameObject().GetComponent<CounterUI>()) pop->Animate();
}

} // namespace tf::menu_labels
