#pragma once
// Integer health with a maximum, an optional health bar and a change event. Every damage and every
// heal in the game is a set of CurrentHealth; reaching 0 tells the object's IDieable part to die.
//
//   auto* health = enemy.GetComponent<HealthHandler>();
//   health->SetCurrentHealth(health->CurrentHealth() - bullet.damage);
#include <cstdint>
#include <functional>
#include <vector>

#include "player/i_dieable.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace tf {

class Slider;

class HealthHandler final : public Component {
  TF_COMPONENT(HealthHandler)
public:
  /// Called with the requested new health (not yet limited to [0, maxHealth]) before it changes.
  using HealthChanged = std::function<void(int32_t)>;
  /// Identifies one subscription, for RemoveHealthChanged.
  using SubscriptionId = uint64_t;

  template <class F> static void Fields(F& f) {
    f.Field("maxHealth", &HealthHandler::maxHealth).Range(1, 1'000'000);
    f.Field("healthbar", &HealthHandler::healthbar);
  }

  /// Maximum health, and the object's strength as others read it (score, ramming damage).
  /// Writing it alone changes neither the current health nor the bar.
  int32_t maxHealth = 100;
  /// Optional bar (0 ... 1) showing current / maximum; the level controller hands the tank the
  /// screen's bar.
  Ref<Slider> healthbar;
  /// The part told to die at 0 health (a component implementing IDieable); found on creation.
  Ref<Component> dieableObject;

  int32_t CurrentHealth() const { return currentHealth; }
  /// Tells every subscriber the requested value, stores it clamped to [0, maxHealth], calls Die()
  /// when the health falls from above 0 to 0 (not again while it stays 0), and updates the bar.
  void SetCurrentHealth(int32_t value);

  /// Adds a subscriber; subscribers are called in the order they were added. With an `owner`,
  /// the subscription is dropped once the owner is destroyed (so a callback never reaches a
  /// component that is gone).
  SubscriptionId AddHealthChanged(HealthChanged callback, const Object* owner = nullptr);
  void RemoveHealthChanged(SubscriptionId id);

  /// The IDieable part, or null.
  IDieable* Dieable() const;

  void OnCreate() override;

private:
  struct Subscriber {
    SubscriptionId id;
    HealthChanged callback;
    bool owned;
    ObjectId owner;
  };
  void UpdateBar() const;

  int32_t currentHealth = 0;
  std::vector<Subscriber> subscribers_;
  SubscriptionId nextSubscription_ = 1;
};

} // namespace tf
