#include "enemies/helicopter.h"

#include "player/health_handler.h"
#include "player/object_tags.h"
#include "player/player.h"
#include "run/level_run_link.h"
#include "runtime/audio/sound_player.h"
#include "runtime/core/engine.h"
#include "runtime/core/random.h"
#include "runtime/core/time.h"
#include "runtime/core/transform.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/physics2d.h"

namespace tf {

TF_REGISTER_COMPONENT(Helicopter)

void Helicopter::OnCreate() { source = gameObject().GetComponent<SoundPlayer>(); }

void Helicopter::Init() {
  if (SoundPlayer* s = source.Get()) s->Play();
}

void Helicopter::Die() {
  if (SoundPlayer* s = source.Get()) s->Stop();
}

void Helicopter::Update() {
  // While the tank is lost (the repair offer stands) the level holds still: no blasts.
  if (const LevelRunLink* run = LevelRunLink::Current(); run && run->lost) return;
  timer += Time::deltaTime();
  if (timer < explosionsDensity) return;
  timer = 0;
  InitializeExplosion();
}

void Helicopter::InitializeExplosion() {
  const float r = Random::Range(-generationRange, generationRange);
  const Vec3 p = transform().position() + transform().right() * r + Vec3{0, 0.1f, 0};
  if (GameObject* blast = explosionTemplate.Get()) Destroy(Instantiate(*blast, p, Quat::Identity()), explosionLifeTime);
  for (Collider* c : Physics2D::OverlapCircle(p.xy(), explosionRange)) {
    GameObject& o = c->gameObject();
    // Killed (and hidden) by this very blast through another of its colliders: it is not hurt, and
    // rewarded, twice.
    if (!o.visibleInTree()) continue;
    HealthHandler* health = o.GetComponent<HealthHandler>();
    if (!health) continue;
    if (o.CompareTag(tags::Player)) {
      const Player* tank = o.GetComponent<Player>();
      if (tank && tank->shelter && tank->shelter->shown()) continue;
    }
    health->SetCurrentHealth(health->CurrentHealth() - damageAmount);
  }
}

} // namespace tf
