#include "bosses/ik/global_ik.h"

namespace tf::ik {

TF_REGISTER_COMPONENT(GlobalIK)

void GlobalIK::Start() {
  ikChain_ = includeFinal ? std::make_unique<IKNormalChain>(bones, up, length) : std::make_unique<IKNormalChain>(bones);
}

void GlobalIK::LateUpdate() {
  if (!ikChain_) return;
  // A target or hint that is gone leaves the chain where it was aimed last.
  if (hint) ikChain_->hint = hint->position();
  if (target) ikChain_->target = target->position();
  ikChain_->angleMultiplier = multiplier;
  ikChain_->UpdateBones();
}

} // namespace tf::ik
