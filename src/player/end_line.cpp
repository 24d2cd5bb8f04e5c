#include "player/end_line.h"

#include "player/object_tags.h"
#include "run/level_run_link.h"
#include "runtime/core/game_object.h"
#include "runtime/physics/collider.h"

namespace tf {

TF_REGISTER_COMPONENT(EndLine)

void EndLine::OnOverlapEnd(Collider& other) {
  const GameObject& object = other.gameObject();
  if (!object.CompareTag(tags::Player)) return;
  // Hiding the tank (a pause halts the run that way) or destroying it also ends its contacts: that
  // is no passing of the line.
  if (!object.visibleInTree() || object.IsBeingDestroyed()) return;
  if (LevelRunLink* run = LevelRunLink::Current()) run->EnableCongratulationsPanel();
}

} // namespace tf
