#pragma once
// `LevelRunLink`: the level run as the parts inside it see it — what the game's other subsystems
// call `GameManagement::Instance()`. It is the base of the level-run controller (`GameManagement`,
// src/levelrun), declared here, below the tank, the enemies, the world, the attacks and the bosses, so
// that they reach the run without depending on the controller (which depends on all of them):
//
//   if (LevelRunLink* run = LevelRunLink::Current()) run->enemies.Add(*this);
//   Ref<LevelRunLink> management = LevelRunLink::Current();   // a weak handle, as for any component
//
// It holds the run state the others read and write by name (`enemies`, `lost`, `coins`, `score`,
// `eventsOnTimeline`) and the services they call (the tank, the play field, camera shake, one-shot
// sounds, the loss, the attack buttons). Outside a level run there is no link, and callers take the
// behaviour the game defines for that case. Tests install a stand-in with SetOverride.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "run/ref_set.h"
#include "run/run_tally.h"
#include "runtime/core/component.h"
#include "runtime/math/vec.h"
#include "timeline/temporary_event.h"
#include "widgets/counter.h"

namespace tf {

struct AudioClip;
class Enemy;
class Player;

class LevelRunLink : public Component {
public:
  /// The controller of the loaded level scene (or the test stand-in), or null outside a run.
  static LevelRunLink* Current();
  /// Replaces the run link (tests); null goes back to the level controller.
  static void SetOverride(LevelRunLink* link);

  // --- run state, read and written by the run's parts (the controller's scene data declares the
  // counters among its own fields) ---
  Counter coins;                           // the player's coins, shown and saved on every change
  Counter score;                           // score of this run
  std::vector<EventPtr> eventsOnTimeline;  // events that pause and resume with the run
  RefSet<Enemy> enemies;                   // enemies that are alive; they add and remove themselves
  bool lost = false;                       // true from the loss until a repair
  /// Rewarded kills of this run (for the run report): an enemy that dies at 0 health (and pays
  /// its reward) calls CountKill() once.
  int32_t kills = 0;
  void CountKill() { ++kills; }
  /// Attacks fired, pickups collected and gems flown in this run (for the run report).
  RunTally tally;

  /// The player's current tank, or null while there is none (after its death, in tests).
  virtual Player* User() const { return nullptr; }
  /// Play-field extent, world units: (width, height).
  virtual Vec2 PlayField() const = 0;
  /// Jitters the camera (and vibrates the device).
  virtual void ShakeCamera() = 0;
  /// The player's tank died.
  virtual void Lose() = 0;
  /// Refreshes the special-attack buttons.
  virtual void UpdateAttacks() = 0;
  /// The level is won (bosses and castles end a boss stage through this).
  virtual void EnableCongratulationsPanel() {}
  /// A castle fell and the run still has its tank: the stage is won. The boss stage grants its
  /// special attacks first; the plain controller only wins.
  virtual void CastleFallen() {}
  /// The boss of a boss stage is gone (killed, or struck by the player's laser) while the run goes
  /// on: the stage slides on to its castle and arms it. Nothing outside a boss stage.
  virtual void BossGone() {}
  /// Downward speed of the first scrolling background of an ordinary level (units/s, before the
  /// global factor), or none outside an ordinary level.
  virtual std::optional<float> GroundSpeed() const { return std::nullopt; }

  /// Puts `e` on the run's timeline (it then pauses and resumes with the run). Whoever adds an
  /// event takes it off again when it ends (RemoveFromTimeline in its finish callback).
  virtual void AddToTimeline(const EventPtr& e);
  virtual void RemoveFromTimeline(const TemporaryEvent& e);

  /// Plays `clip` once on a new object "Instant Sound" that is destroyed after the clip's length.
  /// Nothing when `clip` is null. Works outside a run too.
  static void CreateInstantSound(const std::shared_ptr<const AudioClip>& clip);

protected:
  LevelRunLink() = default;
  /// Makes this the current run (the controller calls it when it is created).
  void BecomeCurrent();
  /// Ends this run's turn as the current one (the controller calls it when it is destroyed).
  void StopBeingCurrent();
};

/// The play field of the current run, or the default (16, 32) outside a run.
Vec2 RunPlayField();

} // namespace tf
