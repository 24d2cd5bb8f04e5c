/*
 * Raises the tank's shield and lowers it from a timed event. `events` remembers the running event
 * of each tank, so that firing again can replace it with a longer one.
 */
#include "attacks/shelter_attack.h"

#include <algorithm>

#include "attacks/attack_context.h"
#include "run/level_run_link.h"
#include "player/player.h"
#include "runtime/core/record_type.h"

namespace tf {

TF_REGISTER_RECORD(ShelterAttack, SpecialAttack)

EventPtr ShelterAttack::EventOf(const Player& player) const {
  for (const auto& [tank, e] : events)
    if (tank.Get() == &player) return e;
  return nullptr;
}

bool ShelterAttack::DoAttack(Player& player) {
  if (!SpecialAttack::DoAttack(player)) return false;
  std::erase_if(events, [](const auto& entry) { return !entry.first; });
  float duration = lifeTime;
  if (EventPtr running = EventOf(player)) {
    // A shield of 10 s that has run for 7 adds its last 3 to the new lifetime.
    duration += running->timeToFinish - running->timer;
    // Stopped without its finish handler, which would lower the shield; the clean-up is therefore
    // done here by hand.
    running->Stop(false);
    if (LevelRunLink* run = LevelRunLink::Current()) run->RemoveFromTimeline(*running);
    std::erase_if(events, [&](const auto& entry) { return entry.second == running; });
  }
  attacks::Sound(shelterClip);
  player.EnableShelter();
  Ref<Player> tank = &player;
  // The handler uses `this`, so the record must outlive the event.
  EventPtr e = attacks::Timed(&player, UpdateMethod::Update, duration, true, nullptr, [this, tank](TemporaryEvent& ev) {
    if (Player* p = tank.Get()) p->DisableShelter();
    std::erase_if(events, [&](const auto& entry) { return entry.second.get() == &ev; });
  });
  events.emplace_back(tank, e);
  return true;
}

} // namespace tf
