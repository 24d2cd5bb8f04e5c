#pragma once
// An emitter placed in a scene that fires a BulletLevel pattern by itself at random intervals.
#include <cstdint>
#include <memory>

#include "player/bullet_level.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/core/component.h"

namespace tf {

class BulletSpawner final : public Component {
  TF_COMPONENT(BulletSpawner)
public:
  template <class F> static void Fields(F& f) {
    f.Field("options", &BulletSpawner::options);
    f.Field("minGenerateDelay", &BulletSpawner::minGenerateDelay).Range(0.01, 3600);
    f.Field("maxGenerateDelay", &BulletSpawner::maxGenerateDelay).Range(0.01, 3600);
    f.Field("randomizePlayerOnly", &BulletSpawner::randomizePlayerOnly);
    f.Field("playerOnly", &BulletSpawner::playerOnly);
    f.Field("disableAudio", &BulletSpawner::disableAudio);
    f.Field("clip", &BulletSpawner::clip);
    f.Field("overrideDamage", &BulletSpawner::overrideDamage);
    f.Field("damageAmount", &BulletSpawner::damageAmount).Range(0, 1'000'000);
  }

  /// The pattern fired.
  BulletLevel options;
  /// Range of the firing interval, seconds, before the global speed factor.
  float minGenerateDelay = 0.5f;
  float maxGenerateDelay = 1;
  /// Decide `playerOnly` per bullet at random (30 %), or always with `playerOnly`.
  bool randomizePlayerOnly = false;
  bool playerOnly = false;
  /// Remove the SoundPlayer of every bullet fired.
  bool disableAudio = false;
  /// Sound of each salvo; may be absent.
  std::shared_ptr<const AudioClip> clip;
  /// Replace the bullets' damage by `damageAmount`.
  bool overrideDamage = false;
  int32_t damageAmount = 0;

  /// Time since the last salvo, seconds.
  float timer = 0;

  bool Paused() const { return paused_; }
  void SetPaused(bool paused) { paused_ = paused; }

  void Update() override;

private:
  bool paused_ = false;
};

} // namespace tf
