#pragma once
// `HorizontalEnemy`: an enemy that, at given heights on its way down, sweeps across the screen to
// the mirror side (x to -x about the screen's centre line) while it keeps falling. Each entry of
// `movePositions` starts one sweep when the enemy first passes below it.
#include <optional>
#include <vector>

#include "enemies/enemy.h"

namespace tf {

class HorizontalEnemy : public Enemy {
  TF_COMPONENT(HorizontalEnemy)
public:
  template <class F> static void Fields(F& f) {
    Enemy::Fields(f);
    f.Field("horizontalSpeed", &HorizontalEnemy::horizontalSpeed).Range(-100, 100);
    f.Field("movePositions", &HorizontalEnemy::movePositions);
  }

  float horizontalSpeed = 5;          // units/s of a sweep; a sweep of a non-positive speed is skipped
  std::vector<float> movePositions;   // world heights where sweeps start, in the order met going down
  int32_t currentTarget = 0;          // index of the next height
  float currentX = 0;                 // x at which the next sweep starts (it ends at -currentX)

  /// Starts a sweep once the enemy is below the next height (called every frame).
  virtual void HandleHorizontalMovement();
  /// True while a sweep runs.
  bool Sweeping() const;

  void Start() override;
  void Update() override;
  /// Reuse (pool, repair): as the base, and the sweeps are armed again from the current place: the
  /// next sweep starts from the current x at the first height still below the enemy.
  void Init() override;
  void OnDisable() override;

protected:
  Vec2 PlannedPosition(Vec2 at) override;

private:
  void StartSweep();
  void StopSweep();
  void SetSweepX(float x);

  EventPtr sweep_;
  // The x the running sweep wants at the next physics step; taken by the movement.
  std::optional<float> sweepX_;
};

} // namespace tf
