/*
 * Runs a boss stage from its opening slide to the reward. OnCreate sets up the castle, the health
 * bar and the opening slide; BossGone then starts the closing slide and arms the castle, and
 * CastleFallen draws the reward and opens the win panel. Both slides go through Slide, which moves
 * the background on the run's timeline. The reward reaches the store, the tank and the panel
 * through ApplyGrant.
 */
#include "levelrun/boss_stage_management.h"

#include <fmt/format.h>

#include "bosses/boss.h"
#include "enemies/castle.h"
#include "levelrun/boss_health_bar.h"
#include "runtime/render/camera.h"
#include "runtime/ui/button.h"
#include "runtime/ui/slider.h"
#include "widgets/fade_effect.h"
#include "player/player.h"
#include "runtime/core/engine.h"
#include "runtime/core/random.h"
#include "runtime/core/time.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_image.h"
#include "save/serialization_management.h"
#include "timeline/event_manager.h"

namespace tf {

TF_REGISTER_COMPONENT(BossStageManagement)

namespace {
} // namespace

AttackGrant DrawAttackGrant(int32_t count, int buttons) {
  AttackGrant tally;
  // An empty range has nothing to draw from, so no buttons means an empty grant.
  if (buttons <= 0) return tally;
  // A new key starts at 0, so the tally holds just the drawn indices and its counts add up to
  // `count`. Draws of 2, 7, 2, 0 give {0: 1, 2: 2, 7: 1}.
  for (int32_t i = 0; i < count; ++i) ++tally[Random::Range(0, buttons)];
  return tally;
}

// Null as well when the current controller is of another kind, so callers must test the result.
BossStageManagement* BossStageManagement::Current() { return dynamic_cast<BossStageManagement*>(LevelRunLink::Current()); }

void BossStageManagement::OnCreate() {
  GameManagement::OnCreate();
  if (!castle && castleTemplate) {
    // As a child of the background the castle slides down with the picture; castlePosition is
    // therefore set as a local position.
    GameObject* clone = background ? Instantiate(*castleTemplate, &*background) : Instantiate(*castleTemplate);
    clone->transform().SetLocalPosition(castlePosition);
    castle = clone->GetComponent<Castle>();
  }
  ShowBossHealth();
  Slide(levelDelay, false);
  HandleTimer();
  coins.SetValue(coins.initialValue);
  Invoke("UpdateCoinsUI", 0.5f);
}

void BossStageManagement::ShowBossHealth() {
  Transform* hud = attackButtonsParent.Get();
  if (!hud) return;
  std::vector<Boss*> found = Engine::Current().FindAll<Boss>(true);
  // The search can return bosses of other loaded scenes; the bar must show this stage's bosses
  // alone.
  std::erase_if(found, [this](const Boss* b) { return b->gameObject().scene() != gameObject().scene(); });
  if (found.empty()) return;
  // The twins side by side as they stand, left to right.
  std::stable_sort(found.begin(), found.end(), [](const Boss* a, const Boss* b) {
    return a->transform().position().x < b->transform().position().x;
  });
  std::vector<Ref<Boss>> bosses;
  for (Boss* b : found) bosses.push_back(Ref<Boss>(b));
  BossHealthBar::Create(*hud, std::move(bosses));
}

void BossStageManagement::UpdateCoinsUI() { coins.SetValue(coins.Value()); }

void BossStageManagement::Slide(float seconds, bool bounded) {
  // Written as a negated comparison so that a NaN length is refused along with zero and negative
  // ones.
  if (!background || !(seconds > 0)) return;
  Ref<BossStageManagement> self(this);
  auto slide = std::make_shared<EventPtr>();
  *slide = EventManager::GetInstance().AddEvent(
      this, UpdateMethod::Update, seconds,
      [self, bounded](TemporaryEvent& e) {
        BossStageManagement* stage = self.Get();
        if (!stage || !stage->background) return;
        Transform& picture = *stage->background;
        Vec3 p = picture.position();
        // Already at or below the bound: leave the picture alone, or the clamp below would lift it
        // back up to minZ.
        if (bounded && p.y <= stage->minZ) return;
        p.y -= stage->backgroundSpeed * e.DeltaTime();
        // The closing slide stops on its bound, even within its last step.
        if (bounded && p.y < stage->minZ) p.y = stage->minZ;
        picture.SetPosition(p);
      },
      [self](TemporaryEvent& e) {
        if (self) self->RemoveFromTimeline(e);
      });
  AddToTimeline(*slide);
}

void BossStageManagement::MoveBackgrounds() {
  // A still background (speed 0 or less) would take forever: it does not slide.
  if (!(backgroundSpeed > 0)) return;
  // The speed cancels out, so the slide covers up to 1.6 play-field heights at any speed. A field
  // 20 high at speed 6 takes about 5.33 seconds and covers up to 32 units.
  Slide(PlayField().y / backgroundSpeed * 1.6f, true);
}

void BossStageManagement::BossGone() {
  // A repeated call must neither start a second slide, which would double the speed, nor arm the
  // castle and move bossDefeatedAt again.
  if (castleRevealed_) return;
  castleRevealed_ = true;
  bossDefeatedAt = double(Time::time());
  MoveBackgrounds();
  if (Castle* c = castle.Get()) c->Init();
}

void BossStageManagement::CastleFallen() {
  // The castle's own record of its fall is preferred; the current time stands in when there is
  // none.
  castleFallenAt = castle && castle->fallenAt ? castle->fallenAt : std::optional<double>(double(Time::time()));
  // The slots are filled before the panel is opened.
  GrandAttacks();
  EnableCongratulationsPanel();
}

void BossStageManagement::GrandAttacks() {
  granted = DrawAttackGrant(grantAttacksCount, int(countersUI.size()));
  ApplyGrant(granted);
}

void BossStageManagement::ApplyGrant(const AttackGrant& grant) {
  Player* tank = User();
  for (const auto& [index, count] : grant) {
    if (index < 0 || size_t(index) >= countersUI.size()) continue;
    // The store and the tank both receive the grant. StoreAttackStock later overwrites the store
    // with the tank's total, so the two additions are not summed.
    SerializationManagement::SetAttacksCount(index, SerializationManagement::GetAttacksCount(index) + count);
    if (tank) AddToAttackStock(*tank, countersUI[size_t(index)].attackID, count);
  }
  // Slots fill without gaps, whatever the indices: for {0: 1, 2: 2}, slot 0 shows picture 0 with
  // "1" and slot 1 shows picture 2 with "2".
  size_t slot = 0;
  for (const auto& [index, count] : grant) {
    if (slot >= attacksSlots.size()) break;  // more kinds drawn than the panel has slots
    if (UiImage* image = attacksSlots[slot].Get()) {
      image->gameObject().SetShown(true);
      if (size_t(index) < attacksSprites.size()) image->sprite = attacksSprites[size_t(index)];
    }
    if (slot < attacksCountTexts.size())
      if (Text* label = attacksCountTexts[slot].Get()) label->text = fmt::format("{}", count);
    ++slot;
  }
  // Runs last so that buttons which have just gained stock are enabled and the row is ordered by
  // the new counts.
  UpdateAttacks();
}

} // namespace tf
