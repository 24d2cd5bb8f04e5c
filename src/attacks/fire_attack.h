#pragma once
// `FireAttack`: a fireball at every enemy alive when it is fired, one after the other, each homing
// on its enemy and killing it on arrival (a boss loses a fifth of its maximum health); then a few
// fireballs thrown in random directions. The aimed shots pause with the run; the random ones only
// with a paused game.
#include "player/attack_record.h"
#include "runtime/core/game_object.h"
#include "runtime/core/ref.h"

namespace tf {

class FireAttack final : public SpecialAttack {
public:
  template <class F> static void Fields(F& f) {
    SpecialAttack::Fields(f);
    f.Field("fireTemplate", &FireAttack::fireTemplate);
    f.Field("explosionTemplate", &FireAttack::explosionTemplate);
    f.Field("timeBetweenShots", &FireAttack::timeBetweenShots).Range(0.01, 3600);
    f.Field("speed", &FireAttack::speed).Range(0, 100);
    f.Field("randomCount", &FireAttack::randomCount).Range(0, 100);
  }

  Ref<GameObject> fireTemplate;       // one fireball
  Ref<GameObject> explosionTemplate;  // effect where a fireball ends
  float timeBetweenShots = 0.2f;      // seconds
  float speed = 10;                   // units/s
  int32_t randomCount = 4;            // fireballs thrown at random after the enemies

  bool DoAttack(Player& player) override;
};

} // namespace tf
