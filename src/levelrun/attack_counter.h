#pragma once
// One special-attack button of the level screen, as set in the scene data: which attack it fires,
// the badge and labels that show the stock, the button itself and its cool-down bar. The level
// controller keeps one per button in `GameManagement::countersUI`.
#include <string>
#include <vector>

#include "runtime/core/field_traits.h"
#include "runtime/core/game_object.h"
#include "runtime/core/ref.h"

namespace tf {

class Button;
class Slider;
class Text;

struct AttackCounter {
  std::string attackID;            // id of one of the tank's special attacks
  Ref<GameObject> counterContainer;  // badge shown only while the stock is above zero; may be absent
  std::vector<Ref<Text>> texts;    // labels of the stock, handed to the attack's counter
  Ref<Button> button;              // the button; its rectangle moves between the slots
  Ref<Slider> timer;               // cool-down bar shown while the attack runs; may be absent

  template <class F> static void Fields(F& f) {
    f.Field("attackID", &AttackCounter::attackID);
    f.Field("counterContainer", &AttackCounter::counterContainer);
    f.Field("texts", &AttackCounter::texts);
    f.Field("button", &AttackCounter::button);
    f.Field("timer", &AttackCounter::timer);
  }
};

/// Slot order of the attack buttons: larger y first (top row first), then smaller x first.
struct AttackPositionComparer {
  bool operator()(const Vec2& a, const Vec2& b) const { return a.y != b.y ? a.y > b.y : a.x < b.x; }
};

} // namespace tf
