#pragma once
// `RocketsSpawner`: a rocket barrage. Init() runs through its warning marks one by one, a short
// random pause apart: each mark appears at a random place across a strip, glows from clear to red
// while it drifts sideways for `rocketDuration`, and then fires its salvo straight down and goes
// out. The barrage ends after its last mark.
//
// A barrage initialised again while a run is under way starts over: the old run shows no further
// marks, and a mark it had lit goes out without firing when the new run takes it, so no two runs
// ever share a mark or the count of marks shown.
#include <cstdint>
#include <vector>

#include "player/bullet_level.h"
#include "player/i_poolable.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace tf {

class Sprite;

class RocketsSpawner : public Component, public IPoolable {
  TF_COMPONENT(RocketsSpawner)
public:
  template <class F> static void Fields(F& f) {
    f.Field("marks", &RocketsSpawner::marks);
    f.Field("minTime", &RocketsSpawner::minTime).Range(0.01, 3600);
    f.Field("maxTime", &RocketsSpawner::maxTime).Range(0.01, 3600);
    f.Field("rocketDuration", &RocketsSpawner::rocketDuration).Range(0, 3600);
    f.Field("range", &RocketsSpawner::range).Range(0, 1000);
    f.Field("shootOptions", &RocketsSpawner::shootOptions);
    f.Method("Init", &RocketsSpawner::InitOperation);
    f.Method("Die", &RocketsSpawner::DieOperation);
  }

  std::vector<Ref<Sprite>> marks;  // one per salvo, used in order
  float minTime = 0.1f, maxTime = 0.2f;    // seconds between two marks
  float rocketDuration = 0.5f;             // seconds a mark warns before its salvo
  float range = 4;                         // units: width of the strip where marks appear
  BulletLevel shootOptions;                // the salvo fired from a mark, straight down
  int32_t current = 0;                     // index of the next mark

  /// Starts a run through the marks from the first.
  void Init() override;
  /// Hides every mark and the spawner. A run under way goes on (its lit marks still fire).
  void Die() override;

  void OnCreate() override;

private:
  void Iterate(uint32_t run);
  void ProcessNextMark();
  void InitOperation() { Init(); }
  void DieOperation() { Die(); }

  uint32_t run_ = 0;                 // the run in charge; older runs stop at their next step
  std::vector<uint32_t> markUse_;    // per mark: which lighting of it is the live one
};

} // namespace tf
