#include "player/attack_record.h"

#include "timeline/event_manager.h"
#include "run/level_run_link.h"

namespace tf {

bool SpecialAttack::DoAttack(Player&) {
  if (counter.Value() == 0) return false;
  counter.SetValue(counter.Value() - 1);
  // Not on the run's timeline: only a paused game (time scale 0) holds it.
  EventManager::GetInstance().AddEvent(nullptr, UpdateMethod::Update, lifeTime, nullptr, [](TemporaryEvent&) {
    if (LevelRunLink* run = LevelRunLink::Current()) run->UpdateAttacks();
  });
  return true;
}

} // namespace tf
