#include "enemies/kill_streak.h"

#include <algorithm>
#include <memory>

#include "runtime/core/engine.h"
#include "timeline/event_manager.h"

namespace tf {

KillStreak& KillStreak::Of() { return Of(Engine::Current()); }

KillStreak& KillStreak::Of(Engine& engine) {
  if (KillStreak* streak = engine.Get<KillStreak>()) return *streak;
  return *engine.Add(std::make_unique<KillStreak>());
}

void KillStreak::Rearm() {
  EventManager& timeline = EventManager::GetInstance();
  // The countdown of the double-kill cool-down runs on the current scene's timeline; when its
  // scene is gone, a new one is started so that the cool-down still ends.
  if (!lastTimerEvent || !timeline.ContainsEvent(*lastTimerEvent)) {
    lastTimerEvent = timeline.AddEvent(nullptr, UpdateMethod::Update,
                                       [](TemporaryEvent& e) { KillStreak::Of().lastTimer -= e.DeltaTime(); });
  }
  // A cool-down or kill window whose timeline ended with its scene is over.
  if (rareDieTimer > 0 && (!rareResetEvent || !timeline.ContainsEvent(*rareResetEvent))) rareDieTimer = 0;
  std::erase_if(killCountdowns, [&](const EventPtr& e) { return !timeline.ContainsEvent(*e); });
  if (killCountdowns.empty()) killTimer = 0;
}

KillStreak::Sounds KillStreak::RewardedKill() {
  Sounds sounds;
  EventManager& timeline = EventManager::GetInstance();
  if (rareDieTimer <= 0) {
    rareDieTimer = 20;
    sounds.rareKill = true;
    rareResetEvent = timeline.AddEvent(nullptr, UpdateMethod::Update, rareDieTimer, nullptr,
                                       [](TemporaryEvent&) { KillStreak::Of().rareDieTimer = 0; });
  }
  if (killTimer > 0 && lastTimer <= 0) {
    sounds.doubleKill = true;
    lastTimer = 10;
    killTimer = 0;
  } else {
    killTimer = 2;
    killCountdowns.push_back(timeline.AddEvent(nullptr, UpdateMethod::Update, [](TemporaryEvent& e) {
      KillStreak& streak = KillStreak::Of();
      streak.killTimer = std::max(0.0f, streak.killTimer - e.DeltaTime());
      if (streak.killTimer <= 0) e.Stop(false);
    }));
  }
  return sounds;
}

} // namespace tf
