/*
 * Adds up frame time to a random threshold, fires one salvo through BulletLevel::Init and adjusts
 * the returned bullets in the same frame, while their pointers are still valid.
 */
#include "player/bullet_spawner.h"

#include "player/bullet.h"
#include "run/level_run_link.h"
#include "runtime/audio/sound_player.h"
#include "runtime/core/engine.h"
#include "runtime/core/random.h"
#include "runtime/core/time.h"
#include "save/serialization_management.h"

namespace tf {

TF_REGISTER_COMPONENT(BulletSpawner)

void BulletSpawner::Update() {
  // Returning before the timer advances keeps the time already waited through a pause.
  if (paused_) return;
  timer += Time::deltaTime();
  // Drawn anew every frame, so intervals lean toward the shorter end of the range.
  const float threshold = Random::Range(minGenerateDelay, maxGenerateDelay) / SerializationManagement::speed;
  // With delays of 0.5 to 1 and a speed factor of 2, the threshold lies between 0.25 and 0.5
  // seconds.
  if (timer < threshold) return;
  std::vector<Bullet*> bullets = options.Init(transform().position().xy(), transform().rotation(), false, false);
  LevelRunLink::CreateInstantSound(clip);
  timer = 0;
  for (Bullet* b : bullets) {
    if (overrideDamage) b->damage = damageAmount;
    if (disableAudio)
      for (SoundPlayer* sound : b->gameObject().GetComponents<SoundPlayer>()) {
        sound->Stop();
        Destroy(sound);
      }
    if (randomizePlayerOnly) b->playerOnly = playerOnly || Random::Value() > 0.7f;
  }
}

} // namespace tf
