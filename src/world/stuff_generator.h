#pragma once
// `StuffGenerator`: brings enemies, hazards and pickups into a level. It owns a fixed ring pool of
// hidden clones of its templates (children of the generator) and, while generating, places them:
// at random moments on its spawn line (random generation), or by a scripted timeline and repeating
// random steps, each laying out a formation (organised generation). It can spawn on a circle
// around itself, move what it spawns, hold other generators for a second after each spawn, and
// follow each spawn with extra spawns. The level controller starts, stops and pauses it.
#include <cstdint>
#include <vector>

#include "runtime/core/component.h"
#include "world/create_pattern.h"

namespace tf {

class StuffGenerator final : public Component {
  TF_COMPONENT(StuffGenerator)
public:
  template <class F> static void Fields(F& f) {
    f.Field("generating", &StuffGenerator::generating);
    f.Field("templates", &StuffGenerator::templates);
    f.Field("groubsIndexes", &StuffGenerator::groubsIndexes).Range(0, 1000);
    f.Field("leftSpawnPoint", &StuffGenerator::leftSpawnPoint);
    f.Field("rightSpawnPoint", &StuffGenerator::rightSpawnPoint);
    f.Field("minScaleMultiplier", &StuffGenerator::minScaleMultiplier).Range(0, 100);
    f.Field("maxScaleMultiplier", &StuffGenerator::maxScaleMultiplier).Range(0, 100);
    f.Field("timeline", &StuffGenerator::timeline);
    f.Field("iterations", &StuffGenerator::iterations);
    f.Field("minTime", &StuffGenerator::minTime).Range(0.05, 3600);
    f.Field("maxTime", &StuffGenerator::maxTime).Range(0.05, 3600);
    f.Field("lifeTime", &StuffGenerator::lifeTime).Range(0, 3600);
    f.Field("defaultRotation", &StuffGenerator::defaultRotation);
    f.Field("angleOffset", &StuffGenerator::angleOffset);
    f.Field("otherGenerators", &StuffGenerator::otherGenerators);
    f.Field("generatorOnAwake", &StuffGenerator::generatorOnAwake).Range(0, 100);
    f.Field("maxCount", &StuffGenerator::maxCount).Range(0, 200);
    f.Field("circleSpawner", &StuffGenerator::circleSpawner);
    f.Field("radius", &StuffGenerator::radius).Range(0, 1000);
    f.Field("enableExtraShot", &StuffGenerator::enableExtraShot);
    f.Field("minExtraShotTime", &StuffGenerator::minExtraShotTime).Range(0.05, 3600);
    f.Field("maxExtraShotTime", &StuffGenerator::maxExtraShotTime).Range(0.05, 3600);
    f.Field("handleMovement", &StuffGenerator::handleMovement);
    f.Field("moveDirection", &StuffGenerator::moveDirection).Range(-1000, 1000);
    f.Field("minSpeed", &StuffGenerator::minSpeed).Range(0, 100);
    f.Field("maxSpeed", &StuffGenerator::maxSpeed).Range(0, 100);
    f.Field("rotate", &StuffGenerator::rotate).Range(-3600, 3600);
    f.Method("Generate", static_cast<void (StuffGenerator::*)()>(&StuffGenerator::Generate));
    f.Method("GenerateIndex", static_cast<void (StuffGenerator::*)(int)>(&StuffGenerator::Generate));
  }

  bool generating = true;                 // master switch of both kinds of generation
  std::vector<Ref<GameObject>> templates; // what is spawned, by template index
  std::vector<int32_t> groubsIndexes;     // template indexes that are ready-made groups
  Ref<Transform> leftSpawnPoint, rightSpawnPoint;  // ends of the spawn line
  float minScaleMultiplier = 0.5f, maxScaleMultiplier = 1;
  std::vector<GenerateIterationOnce> timeline;     // scripted steps in order of `time`
  std::vector<GenerateIterationMultiple> iterations;
  float minTime = 1, maxTime = 2;         // seconds between random spawns
  float lifeTime = 10;                    // seconds a spawned clone lives (and moves)
  float defaultRotation = 0;              // degrees about the screen axis
  float angleOffset = 0;                  // degrees of random spread on the spawn line
  std::vector<Ref<StuffGenerator>> otherGenerators;  // held for 1 s after each spawn
  int32_t generatorOnAwake = 0;           // spawns made at once on creation
  int32_t maxCount = 30;                  // pool size per template
  bool circleSpawner = false;
  float radius = 0;
  bool enableExtraShot = false;
  float minExtraShotTime = 0.5f, maxExtraShotTime = 1;
  bool handleMovement = false;
  Vec3 moveDirection;
  float minSpeed = 20, maxSpeed = 40;     // units/s of moved clones
  Vec3 rotate;                            // degrees/s of moved clones about their own axes

  float timelineTimer = 0;  // organised: the clock; random: time since the last spawn
  float currentTime = 0;    // wait drawn for the next random spawn
  std::vector<std::vector<Ref<GameObject>>> usable;  // the pool [template][slot]
  int32_t selectedTime = 0; // next timeline step
  std::vector<int32_t> current;  // pool cursors, one per template

  bool Paused() const { return paused_; }
  void SetPaused(bool paused) { paused_ = paused; }
  bool PausedGenerating() const { return pausedGenerating_; }
  void SetPausedGenerating(bool paused) { pausedGenerating_ = paused; }

  /// One spawn of a uniformly random template.
  void Generate();
  /// One spawn of template `index`: holds the other generators for 1 s, schedules an extra spawn
  /// when enabled. Nothing while PausedGenerating.
  void Generate(int index);
  /// A row of `count` clones of template `index` along the spawn line, `spacing` units apart.
  void Generate(int index, int count, float spacing);
  void SetOtherGeneratorsActivation(bool active);

  /// Takes the next clone of template `index` from the ring, places, scales and shows it, and
  /// starts its lifetime. Used by formations.
  GameObject* Peek(int index);
  /// Starts moving a spawned clone along moveDirection (when handleMovement).
  void Move(GameObject& clone);

  void OnCreate() override;
  void Update() override;

private:
  bool paused_ = false;
  bool pausedGenerating_ = false;
};

} // namespace tf
