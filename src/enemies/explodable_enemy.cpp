#include "enemies/explodable_enemy.h"

#include "player/bullet.h"
#include "player/health_handler.h"
#include "player/player.h"
#include "run/level_run_link.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/render/sprite.h"
#include "runtime/ui/slider.h"

namespace tf {

TF_REGISTER_COMPONENT(ExplodableEnemy)

namespace {
/// Where v lies between a and b as a fraction, clamped to [0, 1]; 0 when a and b are equal.
float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
} // namespace

void ExplodableEnemy::Start() {
  Enemy::Start();
  min = dangerRegion * dangerRegion;
  max = range * range;
  ShowFuse(0);
}

void ExplodableEnemy::ShowFuse(float value) {
  fuse_ = value;
  if (Slider* bar = distanceDetector.Get()) bar->SetValue(value);
  if (Sprite* light = fuseLight.Get()) light->color.a = 1 - value;
}

void ExplodableEnemy::Update() {
  LevelRunLink* m = management.Get();
  Player* tank = m ? m->User() : nullptr;
  if (!tank) return;
  const float d2 = (tank->transform().position().xy() - transform().position().xy()).LengthSquared();
  ShowFuse(InverseLerp(min, max, d2));
  if (d2 <= min) Explode();
}

void ExplodableEnemy::Explode() {
  // The blast replaces the die effect for this death only: a reused clone that is later shot down
  // shows its ordinary die effect again.
  Ref<GameObject> ordinary = dieEffect;
  dieEffect = explodEffect;
  Die();
  dieEffect = ordinary;
  LevelRunLink* m = management.Get();
  Player* tank = m ? m->User() : nullptr;
  if (!tank) return;
  if (GameObject* shield = tank->shelter.Get(); shield && shield->shown()) return;
  m->ShakeCamera();
  if (HealthHandler* health = tank->gameObject().GetComponent<HealthHandler>())
    health->SetCurrentHealth(health->CurrentHealth() - damageAmount);
}

} // namespace tf
