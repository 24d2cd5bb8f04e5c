/*
 * Detaches the object from its parent, then drives it along two paths: the frame callbacks copy
 * the target's placement, and an endless event applies the visibility rule. The rule sits in the
 * event so that a hidden follower can be shown again.
 */
#include "player/parent_follower.h"

#include "timeline/event_manager.h"
#include "player/health_handler.h"
#include "runtime/core/engine.h"

namespace tf {

TF_REGISTER_COMPONENT(ParentFollower)
TF_REGISTER_COMPONENT(PlayerSmoke)

void ParentFollower::OnEnable() {
  // Later enablings must stop here: the object has left its parent, so reading it again would lose
  // the target and the offset.
  if (enableEvent) return;
  target = transform().parent();
  offset = transform().localPosition();
  localRotation = transform().localRotation();
  transform().SetParent(nullptr, true);
  Ref<ParentFollower> self(this);
  // Not on the run's timeline, and stepping also while the follower is hidden.
  enableEvent = EventManager::GetInstance().AddEvent(nullptr, UpdateMethod::Update, [self](TemporaryEvent& e) {
    if (ParentFollower* f = self.Get()) f->OnUpdate();
    else e.Stop(false);
  });
}

void ParentFollower::OnUpdate() {
  // Once the target is gone, the follower keeps its last visibility.
  if (!target) return;
  const bool show = target->gameObject().visibleInTree();
  if (gameObject().shown() != show) gameObject().SetShown(show);
}

void PlayerSmoke::OnUpdate() {
  if (!target) return;
  const HealthHandler* h = target->gameObject().GetComponent<HealthHandler>();
  // With a maximum of 100, health 19 shows the smoke and 20 does not.
  const bool show = target->gameObject().visibleInTree() && h && BadlyDamaged(h->CurrentHealth(), h->maxHealth);
  if (gameObject().shown() != show) gameObject().SetShown(show);
}

void ParentFollower::UpdateTransfrom() {
  Transform* t = target.Get();
  if (!t) return;
  transform().SetPosition(t->TransformPoint(offset));
  if (handleRotation) transform().SetRotation(t->rotation() * localRotation);
}

void ParentFollower::Update() {
  if (update == UpdateMethod::Update) UpdateTransfrom();
  // Checked here whichever phase `update` selects for following.
  if (destroyWithParent && !target) Destroy(gameObject());
}

void ParentFollower::FixedUpdate() {
  if (update == UpdateMethod::FixedUpdate) UpdateTransfrom();
}

void ParentFollower::LateUpdate() {
  if (update == UpdateMethod::LateUpdate) UpdateTransfrom();
}

} // namespace tf
