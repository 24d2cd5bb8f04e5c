#pragma once
// `Pickup`: a collectable that the pickup generators drop into the field. When the tank touches it,
// it grants its effect (`attackIndex`): a charge of a special attack, a quarter of the tank's
// health, or a 10-second power-up of the gun (rapid fire, spread fire, the laser with the extra
// gun). It then sounds, refreshes the attack buttons and hides itself for its pool.
//
// Only one power-up runs at a time: a new one ends the running one first (its finish resets the
// gun), then sets its own state. Power-ups run on the run's timeline (they pause with the run).
#include <cstdint>
#include <memory>
#include <string_view>

#include "timeline/temporary_event.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/core/component.h"
#include "player/i_poolable.h"

namespace tf {

class Player;

class Pickup final : public Component, public IPoolable {
  TF_COMPONENT(Pickup)
public:
  template <class F> static void Fields(F& f) {
    f.Field("attackIndex", &Pickup::attackIndex).Range(0, 100);
    f.Field("clip", &Pickup::clip);
    f.Method("Die", &Pickup::DieOperation);
  }

  /// 0 rapid fire, 1 "Shelter Attack", 2 "Explosion Attack", 3 heal, 4 laser, 5 spread fire,
  /// 6 "Support Attack", 7 "Bomb Attack", 8 "Rockets Attack"; anything else grants nothing.
  int32_t attackIndex = 0;
  std::shared_ptr<const AudioClip> clip;  // played on collection; may be absent

  /// Seconds a power-up lasts.
  static constexpr float kPowerUpSeconds = 10;

  /// The power-up now running (of the current run), or null.
  static EventPtr SpecialAttackEvent();
  /// Stores `e` as the running power-up, ending the previous one first with its finish callback.
  /// A power-up of an earlier run (its timeline is gone) is dropped without being stopped.
  static void SetSpecialAttackEvent(EventPtr e);

  /// The attack id whose charge `attackIndex` adds, or empty for the other effects.
  static std::string_view ChargedAttack(int32_t attackIndex);
  /// Grants the effect to `player`, sounds, refreshes the buttons and hides the pickup.
  void IncreaseAttack(Player& player);
  /// What each kind counts as in the run report ("rapid", "shelter", ...; "other").
  static std::string_view KindName(int32_t attackIndex);

  void Init() override {}
  void Die() override;

private:
  void DieOperation() { Die(); }
  void StartPowerUp(Player& player, TemporaryEvent::Callback end, std::function<void(Player&)> begin);
  static EventPtr specialAttackEvent_;
};

} // namespace tf
