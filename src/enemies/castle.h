#pragma once
// `Castle`: the last target of a boss stage. It waits, silent, until the boss is gone and arms it
// (`Init()`): its defenders are shown and re-armed. Once every defender is down it falls (`Die()`):
// its effects play, its art turns to ruins, and 2 s later the level controller wins the stage
// (`GameManagement::CastleFallen`, which grants the boss stage's reward).
//
// Sound rules beyond the plain reading:
//   - nothing falls before the castle is armed: a castle with no defenders, or whose defenders are
//     hidden or not yet awake, does not win the stage on its first frame;
//   - a defender that is destroyed (its object gone) counts as down, so such a castle still falls;
//   - the win step does not win a run that was lost meanwhile (no tank, or the loss is on); it
//     asks again every kRetrySeconds, so a run repaired after the fall is still won.
#include <optional>
#include <vector>

#include "enemies/sprite_effect.h"
#include "player/i_dieable.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace tf {

class HealthHandler;
class Particles;

class Castle : public Component, public IDieable {
  TF_COMPONENT(Castle)
public:
  template <class F> static void Fields(F& f) {
    f.Field("defenders", &Castle::defenders);
    f.Field("destroyEffects", &Castle::destroyEffects);
    f.Field("sprites", &Castle::sprites);
    f.Field("winDelay", &Castle::winDelay).Range(0, 3600);
    f.Method("Init", &Castle::Init);
    f.Method("Die", &Castle::DieOperation);
  }

  std::vector<Ref<HealthHandler>> defenders;     // what must be destroyed
  std::vector<Ref<Particles>> destroyEffects;  // played (with their children) when it falls
  std::vector<SpriteEffect> sprites;             // sprite swaps done when it falls
  float winDelay = 2;                            // seconds from the fall to the win
  bool dead = false;                             // set when the castle has fallen
  std::optional<double> fallenAt;                // game seconds (scaled time) of the fall

  /// Arms the castle: every defender is shown and re-initialised (enemies reset their health and
  /// register, towers re-arm). Arming again re-arms the defenders.
  void Init();
  /// The castle falls: effects, sprite swaps, and the win `winDelay` seconds later. Once only.
  void Die() override;

  bool Armed() const { return armed_; }
  /// True when every defender is down: its health at 0, or its object gone (none also counts).
  bool DefendersDown() const;

  void Update() override;

  static constexpr float kRetrySeconds = 0.25f;

private:
  void DieOperation() { Die(); }
  void ScheduleWin(float seconds);
  void WinStage();

  bool armed_ = false;
};

} // namespace tf
