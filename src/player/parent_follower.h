#pragma once
// `ParentFollower`: a part of an object (a beam, an effect, smoke) that leaves its parent in the
// hierarchy on its first enabling and follows it from outside, as if still its child: the runtime
// no longer moves, scales or hides it with the parent; its own rules do. `PlayerSmoke` is a
// follower shown only while its tank is badly damaged.
#include "timeline/temporary_event.h"
#include "timeline/update_method.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/core/transform.h"
#include "runtime/math/quat.h"
#include "runtime/math/vec.h"

namespace tf {

class ParentFollower : public Component {
  TF_COMPONENT(ParentFollower)
public:
  template <class F> static void Fields(F& f) {
    f.Field("update", &ParentFollower::update);
    f.Field("target", &ParentFollower::target);
    f.Field("destroyWithParent", &ParentFollower::destroyWithParent);
    f.Field("handleRotation", &ParentFollower::handleRotation);
    f.Field("offset", &ParentFollower::offset);
    f.Field("localRotation", &ParentFollower::localRotation);
  }

  UpdateMethod update = UpdateMethod::Update;  // frame phase in which it follows
  Ref<Transform> target;       // its former parent (set on the first enabling)
  bool destroyWithParent = false;
  bool handleRotation = false; // also follow the target's rotation
  Vec3 offset;                 // its local position under the parent
  Quat localRotation;          // its local rotation under the parent
  EventPtr enableEvent;        // the endless event that mirrors visibility; set once

  /// Places the follower where it would be as the target's child.
  void UpdateTransfrom();
  /// The visibility rule, every frame: shown exactly while the target is.
  virtual void OnUpdate();

  void OnEnable() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;
};

class PlayerSmoke final : public ParentFollower {
  TF_COMPONENT(PlayerSmoke)
public:
  template <class F> static void Fields(F& f) { ParentFollower::Fields(f); }
  /// Shown while the target is shown and below 20 % of its maximum health (strictly).
  void OnUpdate() override;
  /// The smoke's rule: health below a fifth of the maximum (maxHealth × 0.2 > current).
  static bool BadlyDamaged(int32_t current, int32_t max) { return float(max) * 0.2f > float(current); }
};

} // namespace tf
