#pragma once
// `ConsentPassThrough`: the controller of the consent scene "gdbr" while the game has no consent
// dialog. It opens the save store ("Data1") and loads "Main Menu" on its first frame, as the
// consent flow does once it has its answer. The consent service replaces this component.
#include "runtime/core/component.h"

namespace tf {

class ConsentPassThrough final : public Component {
  TF_COMPONENT(ConsentPassThrough)
public:
  template <class F> static void Fields(F&) {}
  void Start() override;
};

} // namespace tf
