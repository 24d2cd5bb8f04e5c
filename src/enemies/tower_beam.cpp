#include "enemies/tower_beam.h"

#include <cmath>

#include "enemies/tower_rocket.h"
#include "run/level_run_link.h"
#include "runtime/core/time.h"

namespace tf {

TF_REGISTER_COMPONENT(TowerBeam)

bool TowerBeam::Burning(float seconds, float on, float off) {
  const float cycle = on + off;
  if (on <= 0 || cycle <= 0) return false;
  return std::fmod(seconds, cycle) >= off;
}

void TowerBeam::OnEnable() {
  ParentFollower::OnEnable();
  // The first enabling comes when the tower is first shown: no flash of a beam before its pulse.
  OnUpdate();
}

void TowerBeam::OnUpdate() {
  const Transform* t = target.Get();
  if (!t) return;
  const GameObject& tower = t->gameObject();
  const TowerRocket* guns = tower.GetComponent<TowerRocket>();
  const LevelRunLink* run = LevelRunLink::Current();
  const bool held = run && run->lost;
  const bool towerShown = tower.visibleInTree();
  if (!towerShown) clock_ = 0;
  else if (!held) clock_ += Time::deltaTime();
  const bool show = towerShown && guns && !guns->dead && !held && Burning(clock_, onSeconds, offSeconds);
  // A hidden beam is not moved by its follower's update: it comes on where the tower is now.
  if (show && !gameObject().shown()) UpdateTransfrom();
  if (gameObject().shown() != show) gameObject().SetShown(show);
}

} // namespace tf
