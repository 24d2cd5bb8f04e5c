#pragma once
// `BossStageManagement`: the level controller of a boss stage (levels 10, 20, 30, 40). No
// generators and no endless ground: one background picture slides down for `levelDelay` seconds
// at the start (the opening slide, during the countdown), the boss fights the player, and when the
// boss is gone (`BossGone`) the picture slides on to reveal the castle (`MoveBackgrounds`, never
// below `minZ`) and the castle is armed. When the castle falls the stage is won and the player is
// granted `grantAttacksCount` random special attacks, shown in the win panel's slots.
//
// Grants are added to the stock the tank holds (and to the stored counts, so that they are kept
// even if the player leaves by the menu); a run without attack buttons grants nothing, and the
// slots are filled only as far as there are slots.
//
// The castle may be given as a template (`castleTemplate`), cloned under the background at
// `castlePosition` at set-up, so that every stage shares the one castle of the game.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "levelrun/game_management.h"
#include "runtime/render/sprite_image.h"

namespace tf {

class Castle;
class Text;
class UiImage;

/// The attacks granted by one win: attack button index -> how many times it was drawn.
using AttackGrant = std::map<int, int32_t>;

/// Draws `count` attack indices uniformly from [0, buttons) with the game's random source; none
/// when there are no buttons (or `count` is not positive).
AttackGrant DrawAttackGrant(int32_t count, int buttons);

class BossStageManagement : public GameManagement {
  TF_COMPONENT(BossStageManagement)
public:
  template <class F> static void Fields(F& f) {
    GameManagement::Fields(f);
    f.Field("background", &BossStageManagement::background);
    f.Field("levelDelay", &BossStageManagement::levelDelay).Range(0, 3600);
    f.Field("backgroundSpeed", &BossStageManagement::backgroundSpeed).Range(0, 100);
    f.Field("castle", &BossStageManagement::castle);
    f.Field("castleTemplate", &BossStageManagement::castleTemplate);
    f.Field("castlePosition", &BossStageManagement::castlePosition);
    f.Field("minZ", &BossStageManagement::minZ);
    f.Field("grantAttacksCount", &BossStageManagement::grantAttacksCount).Range(0, 100);
    f.Field("attacksSlots", &BossStageManagement::attacksSlots);
    f.Field("attacksCounts", &BossStageManagement::attacksCountTexts);
    f.Field("attacksSprites", &BossStageManagement::attacksSprites);
    f.Method("MoveBackgrounds", &BossStageManagement::MoveBackgrounds);
    f.Method("GrandAttacks", &BossStageManagement::GrandAttacks);
    f.Method("UpdateCoinsUI", &BossStageManagement::UpdateCoinsUI);
  }

  Ref<Transform> background;            // the stage's picture; slides down
  float levelDelay = 2;                 // seconds of the opening slide
  float backgroundSpeed = 6;            // units/s (the global speed factor is not applied)
  Ref<Castle> castle;                   // the castle, armed when the boss is gone
  Ref<GameObject> castleTemplate;       // cloned under `background` when `castle` is not set
  Vec3 castlePosition{0, 0, 0};         // local position of that clone under the background
  float minZ = -57.5f;                  // the background does not slide below this y
  int32_t grantAttacksCount = 4;        // special attacks granted on the win
  std::vector<Ref<UiImage>> attacksSlots;      // reward slots of the win panel
  std::vector<Ref<Text>> attacksCountTexts;    // ("attacksCounts") count label of each slot
  std::vector<std::shared_ptr<const SpriteImage>> attacksSprites;  // picture of each attack, by button index

  // --- run facts (the run report) ---
  std::optional<double> bossDefeatedAt;  // game seconds when the boss was gone
  std::optional<double> castleFallenAt;  // game seconds when the castle fell
  AttackGrant granted;                   // what the win granted

  /// The boss stage controller of the loaded scene, or null.
  static BossStageManagement* Current();

  /// Slides the background on to the castle: (PlayField.y / backgroundSpeed) x 1.6 seconds on the
  /// run's timeline, never below `minZ`.
  void MoveBackgrounds();
  /// Draws and adds the granted attacks and fills the win panel's slots.
  void GrandAttacks();
  /// Adds `grant` to the stock (the tank's counters and the stored counts) and shows it in the
  /// slots, in ascending order of attack index.
  void ApplyGrant(const AttackGrant& grant);
  /// Sets the coins counter to its own value (refreshes its labels).
  void UpdateCoinsUI();
  /// The boss's health bar at the top of the HUD (`attackButtonsParent`), a segment per body.
  void ShowBossHealth();

  void BossGone() override;
  void CastleFallen() override;
  void OnCreate() override;

private:
  /// Starts a slide of `seconds` on the run's timeline (stopping at `minZ` when `bounded`).
  void Slide(float seconds, bool bounded);
  bool castleRevealed_ = false;
};

} // namespace tf
