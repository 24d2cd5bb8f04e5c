#include "player/health_handler.h"

#include <algorithm>

#include "runtime/core/game_object.h"
#include "runtime/ui/slider.h"

namespace tf {

TF_REGISTER_COMPONENT(HealthHandler)

void HealthHandler::OnCreate() {
  SetCurrentHealth(maxHealth);
  dieableObject = nullptr;
  gameObject().VisitTree(false, [&](const GameObject& o) {
    for (const auto& c : o.components())
      if (dynamic_cast<IDieable*>(c.get())) {
        dieableObject = c.get();
        return false;
      }
    return true;
  });
}

void HealthHandler::SetCurrentHealth(int32_t value) {
  // Subscribers see the request before anything changes: the old health is still current, and the
  // value is not yet limited (a heal beyond the maximum still reads as a rise). A callback may
  // subscribe or unsubscribe others, so iterate over a snapshot.
  std::vector<Subscriber> snapshot = subscribers_;
  for (const Subscriber& s : snapshot) {
    if (s.owned && !Object::Resolve(s.owner)) {
      RemoveHealthChanged(s.id);
      continue;
    }
    s.callback(value);
  }
  const bool wasAlive = currentHealth > 0;
  currentHealth = std::clamp(value, int32_t{0}, std::max(int32_t{0}, maxHealth));
  // Only the change from alive to dead is a death: a dead object that is hit again (a pooled enemy
  // that fire, drones or explosions still reach) must not die, and pay, once more.
  if (wasAlive && currentHealth == 0)
    if (IDieable* d = Dieable()) d->Die();
  UpdateBar();
}

HealthHandler::SubscriptionId HealthHandler::AddHealthChanged(HealthChanged callback, const Object* owner) {
  SubscriptionId id = nextSubscription_++;
  subscribers_.push_back(Subscriber{id, std::move(callback), owner != nullptr, owner ? owner->Id() : ObjectId{}});
  return id;
}

void HealthHandler::RemoveHealthChanged(SubscriptionId id) {
  std::erase_if(subscribers_, [id](const Subscriber& s) { return s.id == id; });
}

IDieable* HealthHandler::Dieable() const { return dynamic_cast<IDieable*>(dieableObject.Get()); }

void HealthHandler::UpdateBar() const {
  Slider* bar = healthbar.Get();
  if (!bar) return;
  bar->SetValue(maxHealth > 0 ? float(currentHealth) / float(maxHealth) : 0.0f);
}

} // namespace tf
