#pragma once
// A panel: a part of the screen shown and hidden with its whole object tree (SetShown). The
// operations are declared, so buttons can be bound to them in scene files ("Show", "Hide",
// "Toggle" on the panel's object).
#include "runtime/core/component.h"

namespace tf {

class Panel final : public Component {
  TF_COMPONENT(Panel)
public:
  template <class F> static void Fields(F& f) {
    f.Method("Show", &Panel::Show);
    f.Method("Hide", &Panel::Hide);
    f.Method("Toggle", &Panel::Toggle);
  }

  void Show();
  void Hide();
  void Toggle();
  /// Shown itself (its parents may still hide it).
  bool isShown() const;
  /// Shown, and every parent shown.
  bool isVisible() const;
};

} // namespace tf
