/*
 * Subscribes to a HealthHandler at creation and answers each falling value with a tint and a timed
 * event that restores the colour.
 */
#include "player/damage_effect.h"

#include "player/health_handler.h"
#include "runtime/core/game_object.h"
#include "runtime/render/sprite.h"
#include "timeline/event_manager.h"

namespace tf {

TF_REGISTER_COMPONENT(DamageEffect)

void DamageEffect::OnCreate() {
  Sprite* sprite = gameObject().GetComponent<Sprite>();
  sr = sprite;
  // Read once here, before any flash, so that a flash starting during another cannot take the tint
  // for the normal colour.
  if (sprite) defaultColor = sprite->color;
  HealthHandler* watched = gameObject().GetComponentInParent<HealthHandler>(true);
  handler = watched;
  if (!watched) return;
  Ref<DamageEffect> self(this);
  watched->AddHealthChanged(
      [self](int32_t value) {
        DamageEffect* effect = self.Get();
        if (!effect) return;
        HealthHandler* h = effect->handler.Get();
        // The handler calls this before storing the value: at health 40, a request of 30 flashes,
        // while 40 or 50 does not.
        if (h && value < h->CurrentHealth()) effect->Apply();
      },
      this);
}

void DamageEffect::Apply() {
  Sprite* sprite = sr.Get();
  if (!sprite) return;
  sprite->color = tint;
  Ref<DamageEffect> self(this);
  EventManager::GetInstance().AddEvent(this, UpdateMethod::Update, effectDuration, nullptr, [self](TemporaryEvent&) {
    DamageEffect* effect = self.Get();
    if (!effect) return;
    if (Sprite* s = effect->sr.Get()) s->color = effect->defaultColor;
  });
}

} // namespace tf
