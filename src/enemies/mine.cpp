/*
 * Each frame a timer mine turns the squared distance to the tank into the play state and pitch of
 * its beep, and a physics overlap sets off the blast. The overlap handler goes through Die before
 * it takes health, and the hidden state Die leaves behind is what turns later contacts away.
 */
#include "enemies/mine.h"

#include "player/health_handler.h"
#include "player/object_tags.h"
#include "player/player.h"
#include "player/timed_effect.h"
#include "run/level_run_link.h"
#include "runtime/audio/sound_player.h"
#include "runtime/math/vec.h"
#include "runtime/physics/collider.h"
#include "runtime/render/particles.h"

namespace tf {

TF_REGISTER_COMPONENT(Mine)

void Mine::OnCreate() { source = gameObject().GetComponent<SoundPlayer>(); }

float Mine::BeepPitch(float d2) const {
  const float lo = minDistance * minDistance, hi = maxDistance * maxDistance;
  // Works on squared distances, so the pitch isn't linear in distance: with limits 1 and 6, a tank
  // 3 units away gives (9 - 1) / (36 - 1), about 0.23, and a pitch near 1.46. Equal limits would
  // divide by zero, so they make a plain step instead.
  const float t = hi != lo ? Clamp01((d2 - lo) / (hi - lo)) : (d2 <= lo ? 0.0f : 1.0f);
  return 1 + 2 * t;
}

void Mine::Update() {
  if (!timerMine) return;
  SoundPlayer* beep = source.Get();
  LevelRunLink* run = LevelRunLink::Current();
  Player* tank = run ? run->User() : nullptr;
  if (!beep || !tank) return;
  const float d2 = (tank->transform().position() - transform().position()).LengthSquared();
  const bool inReach = d2 <= maxDistance * maxDistance;
  if (inReach && !beep->isPlaying())
    beep->Play();
  else if (!inReach && beep->isPlaying())
    beep->Pause();
  beep->pitch = BeepPitch(d2);
}

void Mine::OnOverlapBegin(Collider& collider) {
  // Already gone off (a second contact of the same physics step): one blast, one victim.
  if (!gameObject().shown()) return;
  GameObject& other = collider.gameObject();
  for (std::string_view passes : {tags::Bullet, tags::Boomerange, tags::Drone, tags::Lesser})
    if (other.CompareTag(passes)) return;
  Die();
  if (HealthHandler* health = other.GetComponent<HealthHandler>()) {
    health->SetCurrentHealth(health->CurrentHealth() - damageAmount);
    if (other.CompareTag(tags::Player))
      if (LevelRunLink* run = LevelRunLink::Current()) run->ShakeCamera();
  }
}

void Mine::Die() {
  if (Particles* blast = explosionEffect.Get())
    SpawnTimedEffect(blast->gameObject(), transform().position(), transform().rotation());
  gameObject().SetShown(false);
}

} // namespace tf
