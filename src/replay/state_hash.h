#pragma once
// The game state that two runs of the same inputs must share, and its hash: every live object's
// name, world position, world rotation and health, the run's score and coins, and where the random
// source stands. A recorded run stores it every 60 frames and its replay compares (replay_file.h):
//
//   uint64_t h = GameStateHash(engine);                      // one number for the whole state
//   GameState now = CaptureGameState(engine);                // or the parts, to name a difference
//   StateSummary s = Summarize(now);                         // the compact form a replay file keeps
//   std::string what = FirstDifference(recorded, s);         // "" when they agree
//
// Reading the state changes nothing in the run (no random number is drawn, no lazy value is made).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "replay/state_summary.h"
#include "runtime/math/quat.h"
#include "runtime/math/vec.h"

namespace tf {

class Engine;

/// One live object: active in the hierarchy and not being destroyed, in the active scene or the
/// persistent set.
struct ObjectState {
  std::string name;
  Vec3 position;                  // world units
  Quat rotation;                  // world rotation
  std::optional<int32_t> health;  // the object's HealthHandler's current health, if it has one
};

struct GameState {
  std::string scene;                 // the active scene's name
  std::vector<ObjectState> objects;  // active scene then persistent set, each depth-first in order
  int32_t score = 0;                 // the level run's score; 0 outside a run
  int32_t coins = 0;                 // the run's coins counter, or the save's "Gold" outside a run
  uint64_t random = 0;               // Random::StateDigest()
};

GameState CaptureGameState(const Engine& engine);
/// 64-bit hash of every field above, in order (floats by their exact bits).
uint64_t HashGameState(const GameState& state);
/// HashGameState(CaptureGameState(engine)).
uint64_t GameStateHash(const Engine& engine);

StateSummary Summarize(const GameState& state);
/// What differs between a recorded summary and the replay's, first difference only, as a phrase
/// such as `object "Enemy Tank" (#12): position`; empty when the hashes agree. Order of the checks:
/// scene, objects (a missing, extra or renamed object, then position, rotation, health), score,
/// coins, random source.
std::string FirstDifference(const StateSummary& recorded, const StateSummary& replayed);

} // namespace tf
