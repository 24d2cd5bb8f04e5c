#pragma once
// What the player's side (tank, bullets, gun) needs from the level run it is part of, in one
// place: the play-field extent, the run's timeline, the loss, the attack buttons and the speed of
// the scrolling ground. Outside a level run (no level controller) there is no link, and callers
// take the behaviour the game defines for that case.
//
// The link of a real run wraps GameManagement::Instance(); tests install their own.
#include <memory>
#include <optional>

#include "core/run_tally.h"
#include "core/temporary_event.h"
#include "runtime/math/vec.h"

namespace tf {

class LevelRunLink {
public:
  virtual ~LevelRunLink() = default;

  /// The link of the current level run, or null when there is none.
  static LevelRunLink* Current();
  /// Replaces the run link (tests); null goes back to the level controller.
  static void SetOverride(LevelRunLink* link);

  /// Play-field extent, world units: (width, height).
  virtual Vec2 PlayField() const = 0;
  /// Puts `e` on the run's timeline (it pauses and resumes with the run).
  virtual void AddToTimeline(const EventPtr& e) = 0;
  virtual void RemoveFromTimeline(const TemporaryEvent& e) = 0;
  /// The player's tank died.
  virtual void Lose() = 0;
  /// Jitters the camera (and vibrates the device).
  virtual void ShakeCamera() = 0;
  /// Refreshes the special-attack buttons.
  virtual void UpdateAttacks() = 0;
  /// Downward speed of the first scrolling background of an ordinary level (units/s, before the
  /// global factor), or none outside an ordinary level.
  virtual std::optional<float> GroundSpeed() const = 0;
  /// The run's counts for its report, or null when nobody counts (tests' links).
  virtual RunTally* Tally() { return nullptr; }
};

/// The play field of the current run, or the default (16, 32) outside a run.
Vec2 RunPlayField();

} // namespace tf
