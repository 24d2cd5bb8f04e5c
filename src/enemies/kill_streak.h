#pragma once
// `KillStreak`: the clocks of the kill-streak sounds, shared by every enemy of one engine run (they
// carry over from one level scene to the next, as one program run of the game has them) and gone
// with the engine. An engine system, created on first use: KillStreak::Of().
//
//   rare-kill sound   the first rewarded kill, then not again for 20 s
//   double-kill sound a rewarded kill within 2 s of the previous one, then not again for 10 s
//
// The clocks run on the current scene's timeline; a new scene re-arms them (Rearm).
#include <vector>

#include "runtime/core/engine_system.h"
#include "timeline/temporary_event.h"

namespace tf {

class Engine;

class KillStreak final : public EngineSystem {
public:
  /// The streak of `engine` (the current one by default), created on first use.
  static KillStreak& Of();
  static KillStreak& Of(Engine& engine);

  float killTimer = 0;     // seconds in which another rewarded kill is a double kill
  float lastTimer = 0;     // cool-down of the double-kill sound; counted down without floor
  float rareDieTimer = 0;  // 20 while the rare-kill sound cools down, else 0
  EventPtr lastTimerEvent;
  // The pending end of the rare-kill cool-down and the running double-kill windows, on a scene's
  // timeline.
  EventPtr rareResetEvent;
  std::vector<EventPtr> killCountdowns;

  /// Which sounds a rewarded kill plays besides the enemy's own death sound.
  struct Sounds {
    bool rareKill = false;
    bool doubleKill = false;
  };
  /// Counts a rewarded kill: arms the clocks and says which sounds it earns.
  Sounds RewardedKill();
  /// Brings the clocks onto the current scene's timeline (an enemy's first frame calls it): the
  /// double-kill cool-down counts on, windows and cool-downs whose scene is gone are over.
  void Rearm();
};

} // namespace tf
