#pragma once
// `SupportAttack`: two supporter tanks come up from below the screen to the tank's sides, with half
// the tank's bullet damage and half its maximum health each.
#include <cstdint>

#include "player/attack_record.h"
#include "runtime/core/game_object.h"
#include "runtime/core/ref.h"
#include "runtime/math/vec.h"

namespace tf {

class SupportAttack final : public SpecialAttack {
public:
  template <class F> static void Fields(F& f) {
    SpecialAttack::Fields(f);
    f.Field("supporterTank", &SupportAttack::supporterTank);
    f.Field("supporterOffset", &SupportAttack::supporterOffset);
  }

  Ref<GameObject> supporterTank;   // a template with a SupporterTank and a HealthHandler
  Vec2 supporterOffset{3, -1};     // the right supporter's place; the left one's is (-x, y)

  bool DoAttack(Player& player) override;

  /// A supporter's numbers for a tank: half its bullet damage and half its maximum health
  /// (integer division).
  struct Strength {
    int32_t damage, health;
  };
  static Strength SupporterStrength(int32_t tankBulletDamage, int32_t tankMaxHealth) {
    return {tankBulletDamage / 2, tankMaxHealth / 2};
  }
};

} // namespace tf
