#pragma once
// `FirstTimeHints`: what a new player is told once. In a level, until the player's first drag,
// "drag anywhere to move" with a hand swaying over the field; and the first time a charge of an
// attack is on its button, the attack's name over the button for a few seconds. The save store
// keeps which hints were seen (the keys below; a store without them has seen none), so each is
// shown once in the game's life. Built in code by the level controller under its HUD; it reads the
// pointer and the buttons and changes nothing in the run.
#include <string>
#include <vector>

#include "levelrun/attack_counter.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace tf {

class Text;
class Transform;

class FirstTimeHints final : public Component {
  TF_COMPONENT(FirstTimeHints)
public:
  /// Bool save keys: the drag hint was seen; the name of attack button N was shown (N = 0 ... 9).
  static constexpr const char* kDragSeenKey = "Hint Drag Seen";
  static std::string AttackSeenKey(size_t button) { return "Hint Attack Seen " + std::to_string(button); }
  /// The names the hints give the attacks, in the order of the attack buttons (as the shop names them).
  static const std::vector<std::string>& AttackNames();
  static constexpr float kAttackNameSeconds = 3;  // how long an attack's name stays up
  static constexpr float kDragDistance = 40;      // canvas units a held pointer must move to be a drag

  /// Builds the hints under `hud` for the level's attack buttons; null when every hint was seen.
  static FirstTimeHints* Create(Transform& hud, const std::vector<AttackCounter>& buttons);

  bool dragHintShown() const;
  /// The attack names on screen now.
  std::vector<std::string> shownAttackNames() const;

  void Update() override;

private:
  void UpdateDragHint();
  void UpdateAttackNames();

  Ref<GameObject> dragHint_;
  Ref<Transform> hand_;
  float handRestX_ = 0;
  bool pressed_ = false;
  float pressX_ = 0, pressY_ = 0;
  struct AttackHint {
    AttackCounter button;
    size_t index = 0;     // the button's place in the row's order (AttackNames)
    Ref<Text> label;
    float shownFor = -1;  // seconds on screen; -1 not yet shown
  };
  std::vector<AttackHint> attacks_;
};

} // namespace tf
