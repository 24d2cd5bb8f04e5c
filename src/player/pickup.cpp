/*
 * Applies what a collected pickup gives, chosen by attackIndex: a timed power-up, a heal or one
 * more charge of a special attack. Timed power-ups share one static event slot, so starting one
 * first ends the one still running. IncreaseAttack then plays the sound, refreshes the run's
 * buttons and hides the pickup through Die().
 */
#include "player/pickup.h"

#include "player/attack_record.h"
#include "timeline/event_manager.h"
#include "player/health_handler.h"
#include "run/level_run_link.h"
#include "player/player.h"
#include "runtime/audio/sound_player.h"
#include "runtime/core/engine.h"

namespace tf {

TF_REGISTER_COMPONENT(Pickup)

EventPtr Pickup::specialAttackEvent_;

EventPtr Pickup::SpecialAttackEvent() { return specialAttackEvent_; }

void Pickup::SetSpecialAttackEvent(EventPtr e) {
  // The slot is emptied before Stop, so an end callback run from there finds no match in it; the
  // local pointer keeps the event alive meanwhile.
  EventPtr running = std::exchange(specialAttackEvent_, nullptr);
  // A power-up of an earlier run: its timeline went with its scene. Stopping it would end it on
  // the current timeline, so it is only dropped.
  if (running && running->id >= 0) {
    EventManager* timeline = EventManager::TryInstance();
    if (timeline && timeline->ContainsEvent(*running)) running->Stop(true);
  }
  specialAttackEvent_ = std::move(e);
}

// Gives the id by which IncreaseAttack looks up the tank's special attack, or an empty view for an
// index that charges none.
std::string_view Pickup::ChargedAttack(int32_t attackIndex) {
  switch (attackIndex) {
    case 1: return "Shelter Attack";
    case 2: return "Explosion Attack";
    case 6: return "Support Attack";
    case 7: return "Bomb Attack";
    case 8: return "Rockets Attack";
    default: return {};
  }
}

// Falls back on the charge id, so 1 gives "Shelter Attack", while an index without an effect, such
// as 9, gives "nothing".
std::string_view Pickup::KindName(int32_t attackIndex) {
  switch (attackIndex) {
    case 0: return "rapid fire";
    case 3: return "heal";
    case 4: return "laser";
    case 5: return "spread fire";
    default: {
      std::string_view charged = ChargedAttack(attackIndex);
      return charged.empty() ? std::string_view("nothing") : charged;
    }
  }
}

void Pickup::StartPowerUp(Player& player, TemporaryEvent::Callback end, std::function<void(Player&)> begin) {
  EventPtr e = EventManager::GetInstance().AddEvent(&player, UpdateMethod::Update, kPowerUpSeconds, nullptr,
                                                    [end](TemporaryEvent& ev) {
                                                      if (LevelRunLink* run = LevelRunLink::Current()) run->RemoveFromTimeline(ev);
                                                      end(ev);
                                                      // Clears the slot only if it still holds this event,
                                                      // so that a late end cannot drop a newer power-up.
                                                      if (specialAttackEvent_.get() == &ev) specialAttackEvent_.reset();
                                                    });
  SetSpecialAttackEvent(e);
  if (LevelRunLink* run = LevelRunLink::Current()) run->AddToTimeline(e);
  // Must come after the previous power-up has ended: when spread fire replaces rapid fire, the old
  // end callback sets the bullet level to 0, and only then does this set it to 2.
  begin(player);
}

void Pickup::IncreaseAttack(Player& player) {
  Ref<Player> tank = &player;
  switch (attackIndex) {
    case 0:
    case 5: {
      const int32_t level = attackIndex == 0 ? 1 : 2;
      StartPowerUp(
          player,
          [tank](TemporaryEvent&) {
            // The tank may have been replaced by a repair meanwhile.
            if (Player* p = tank.Get()) p->currentBulletLevel = 0;
          },
          [level](Player& p) { p.currentBulletLevel = level; });
      break;
    }
    case 4:
      StartPowerUp(
          player,
          [tank](TemporaryEvent&) {
            if (Player* p = tank.Get()) p->EndLaserPeriod();
          },
          [](Player& p) {
            p.ActivateLesser();
            p.activeAdditionalLevel = true;
          });
      break;
    case 3:
      // Heals a quarter of the maximum, rounded down, and the handler caps the result: with a
      // maximum of 150, health 130 asks for 167 and ends at 150.
      if (HealthHandler* h = player.healthHandler()) h->SetCurrentHealth(h->CurrentHealth() + h->maxHealth / 4);
      break;
    default:
      // An unknown index or a tank without that attack gains nothing, but the pickup is still used
      // up.
      if (std::string_view id = ChargedAttack(attackIndex); !id.empty())
        if (SpecialAttack* attack = player.GetSpecialAttack(id)) attack->counter.SetValue(attack->counter.Value() + 1);
      break;
  }
  if (clip) {
    // The sound gets an object of its own because the pickup is hidden below; that object is
    // destroyed after the clip's length.
    GameObject* audio = CreateObject("Audio");
    auto* source = audio->AddComponent<SoundPlayer>();
    source->playOnCreation = false;
    source->clip = clip;
    source->Play();
    Destroy(audio, clip->length());
  }
  if (LevelRunLink* run = LevelRunLink::Current()) {
    RunTally::Add(run->tally.pickups, KindName(attackIndex));
    run->UpdateAttacks();
  }
  Die();
}

// Hides the object instead of destroying it, so that a pool can show it again.
void Pickup::Die() { gameObject().SetShown(false); }

} // namespace tf
