#pragma once
// `SpecialAttack`: the base of the ten special attacks a tank fires from the attack buttons. A
// shared data record (assets/records/attacks/), not a component: a tank template names the records
// it carries (`Player::specialAttacks`, in button order), and every clone of the template shares
// them, so the stock (`counter`) outlives a level run; the level controller re-initialises it at
// the start of every run from the stored counts.
//
//   if (attack->DoAttack(tank)) ...   // spent one charge and started the attack
#include <string>

#include "runtime/ui/text.h"  // the counter's labels: the field list needs the complete type
#include "widgets/counter.h"

namespace tf {

class Player;

class SpecialAttack {
public:
  template <class F> static void Fields(F& f) {
    f.Field("id", &SpecialAttack::id);
    f.Field("counter", &SpecialAttack::counter);
    f.Field("lifeTime", &SpecialAttack::lifeTime).Range(0, 3600);
  }

  virtual ~SpecialAttack() = default;

  /// The attack's name; buttons (`attackID`) and pickups find the attack by it.
  std::string id;
  /// The stock: its value is the number of charges held; its labels sit on the attack's button.
  Counter counter;
  /// Seconds the attack lasts: the button's cool-down, and for several kinds their own duration.
  float lifeTime = 1;

  /// The counter takes its initial value (called by the tank on its first frame).
  virtual void Init() { counter.Init(); }
  /// Spends a charge and starts the attack for `player`; false (and nothing done) without stock.
  /// Every kind calls this base first and stops when it returns false.
  virtual bool DoAttack(Player& player);
};

} // namespace tf
