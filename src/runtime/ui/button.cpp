#include "runtime/ui/button.h"

#include "runtime/ui/ui_callbacks.h"

namespace tf {

TF_REGISTER_COMPONENT(Button)

void Button::Click() {
  if (!IsInteractable()) return;
  InvokeBinding(onClick, *this, "Button click");
  // A copy: a listener may add or remove listeners.
  std::vector<std::function<void()>> listeners = listeners_;
  for (const auto& l : listeners) RunGuarded(*this, "Button click", l);
}

void Button::Released(const PointerEventData& data) {
  if (data.over) Click();
}

} // namespace tf
