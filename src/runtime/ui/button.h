#pragma once
// A push button: a press that is released over the button clicks it, when it is interactable at
// both moments. A click calls the data binding `onClick` (a component operation with no argument or
// one integer, written in the scene file) and then the code listeners, in the order added.
//
//   button->onClick = ComponentCall{controller, "LoadLevel", 3};   // as a scene file binds it
//   button->AddListener([this] { ... });                            // from code
//
// Listeners added from code are not data: a cloned button keeps its binding but not its listeners.
#include <functional>
#include <vector>

#include "runtime/core/component_call.h"
#include "runtime/ui/selectable.h"

namespace tf {

class Button final : public Selectable {
  TF_COMPONENT(Button)
public:
  template <class F> static void Fields(F& f) {
    Selectable::Fields(f);
    f.Field("onClick", &Button::onClick);
    f.Method("Click", &Button::Click);
  }

  ComponentCall onClick;

  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  /// Clicks as a tap would (nothing happens when not interactable). A finger's tap also plays the
  /// clip kClickClip (when the clip library has it) at kClickVolume.
  void Click();
  static constexpr const char* kClickClip = "ui click";
  static constexpr float kClickVolume = 0.5f;

protected:
  void Released(const PointerEventData& data) override;

private:
  std::vector<std::function<void()>> listeners_;
};

} // namespace tf
