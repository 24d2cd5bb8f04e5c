#pragma once
// `ExplosionAttack`: the tank holds its fire and its input while a barrage of explosions covers the
// upper field, one every 0.1 s for at least 1 s and then until every enemy that stood there when it
// began has been caught by one: ordinary enemies die, a boss loses `explosionDamage` (and stops
// shooting).
//
// The barrage runs on the run's timeline, so a pause suspends it (and the repair offer holds it);
// it always ends by giving the tank back its gun and its input, and ends at once when the tank is
// gone.
#include <memory>
#include <vector>

#include "player/attack_record.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/core/game_object.h"
#include "runtime/core/ref.h"

namespace tf {

class ExplosionAttack final : public SpecialAttack {
public:
  template <class F> static void Fields(F& f) {
    SpecialAttack::Fields(f);
    f.Field("effectTemplate", &ExplosionAttack::effectTemplate);
    f.Field("explosionDamage", &ExplosionAttack::explosionDamage).Range(0, 1'000'000);
    f.Field("explosionRange", &ExplosionAttack::explosionRange).Range(0, 1000);
    f.Field("clips", &ExplosionAttack::clips);
  }

  Ref<GameObject> effectTemplate;  // one explosion
  int32_t explosionDamage = 100;   // damage to a boss caught by an explosion
  float explosionRange = 3;        // radius of one explosion, units
  std::vector<std::shared_ptr<const AudioClip>> clips;  // played at once; the first again at 0.5 s and 1 s

  bool DoAttack(Player& player) override;
};

} // namespace tf
