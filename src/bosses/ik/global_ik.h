#pragma once
// `GlobalIK`: a component that bends a limb of scene objects every frame so that its tip reaches
// the `target` object, bending toward the `hint` object (an `IKNormalChain` made on the first
// frame from the joints as they stand then). The joints are set up unrotated relative to the limb
// (their art drawn along the bone), root first; at least two, or one with `includeFinal`.
//
// It solves in LateUpdate, after everything that moves the body, the target or the hint this frame.
#include <memory>
#include <vector>

#include "bosses/ik/ik_normal_chain.h"
#include "runtime/core/component.h"

namespace tf::ik {

class GlobalIK : public Component {
  TF_COMPONENT(GlobalIK)
public:
  template <class F> static void Fields(F& f) {
    f.Field("bones", &GlobalIK::bones);
    f.Field("target", &GlobalIK::target);
    f.Field("hint", &GlobalIK::hint);
    f.Field("multiplier", &GlobalIK::multiplier).Range(0, 100);
    f.Field("includeFinal", &GlobalIK::includeFinal);
    f.Field("length", &GlobalIK::length).Range(0, 1000);
    f.Field("up", &GlobalIK::up);
  }

  std::vector<Ref<Transform>> bones;  // the joints, root first
  Ref<Transform> target;              // what the tip reaches for
  Ref<Transform> hint;                // what the chain bends toward
  float multiplier = 1;               // copied to the solver's angleMultiplier every frame
  bool includeFinal = false;          // build the chain with a final bone on the last joint
  float length = 0;                   // length of the final bone, world units
  Vec3 up{0, 0, 0};                   // direction of the final bone at set-up, world space

  /// The solver, made on the first frame (null before).
  IKNormalChain* ikChain() const { return ikChain_.get(); }

  void Start() override;
  void LateUpdate() override;

private:
  std::unique_ptr<IKNormalChain> ikChain_;
};

} // namespace tf::ik
