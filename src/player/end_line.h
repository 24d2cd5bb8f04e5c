#pragma once
// `EndLine`: the end line's trigger of an ordinary level. When the tank ("Player") leaves it, the
// level is won (the run's EnableCongratulationsPanel). A tank that is hidden (the run halted) or
// destroyed while inside has not passed it. Bullets fly through it.
#include "runtime/core/component.h"

namespace tf {

class EndLine : public Component {
  TF_COMPONENT(EndLine)
public:
  void OnOverlapEnd(Collider& other) override;
};

} // namespace tf
