#pragma once
// `GameManagement`: the controller of one level run, one per level scene. It creates the player's
// tank, runs the start countdown, pauses and resumes the run, handles the loss (a repair offer of
// 5 s) and the win (its rewards), moves on to the next level, and offers the services the rest of
// the level reaches through `GameManagement::Instance()`: the tank (`User()`), the living enemies
// (`enemies`), the `coins` and `score` counters, the play-field extent (`PlayField()`), camera
// shake and one-shot sounds. Ordinary levels use the derived `LevelManager` (level_manager.h).
//
// Those services are declared by its base `LevelRunLink` (run/level_run_link.h), which is all that
// the tank, the enemies, the world, the attacks and the bosses see of the run: they sit below this
// controller in the module graph.
//
// The run's timeline: events listed in `eventsOnTimeline` pause and resume with the run (pause,
// repair offer). Whoever adds one also takes it off when it ends.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "levelrun/attack_counter.h"
#include "run/level_run_link.h"
#include "runtime/core/game_object.h"
#include "runtime/math/vec.h"
#include "platform/reward_targets.h"
#include "timeline/temporary_event.h"
#include "widgets/counter.h"
#include "widgets/money_alert.h"

namespace tf {

struct AudioClip;
class Camera;
class Enemy;
class FadeEffect;
class Player;
class Slider;
class Text;

class GameManagement : public LevelRunLink, public RewardedRepairTarget {
  TF_COMPONENT(GameManagement)
public:
  template <class F> static void Fields(F& f) {
    f.Field("playerPosition", &GameManagement::playerPosition);
    f.Field("fadeEffect", &GameManagement::fadeEffect);
    f.Field("volumeSlider", &GameManagement::volumeSlider);
    f.Field("tankTemplates", &GameManagement::tankTemplates);
    f.Field("startDelay", &GameManagement::startDelay).Range(0, 3600);
    f.Field("coins", &GameManagement::coins);
    f.Field("losePanel", &GameManagement::losePanel);
    f.Field("pausePanel", &GameManagement::pausePanel);
    f.Field("congratulationsPanel", &GameManagement::congratulationsPanel);
    f.Field("timerPanel", &GameManagement::timerPanel);
    f.Field("repairPanel", &GameManagement::repairPanel);
    f.Field("healthbar", &GameManagement::healthbar);
    f.Field("timerText", &GameManagement::timerText);
    f.Field("levelTexts", &GameManagement::levelTexts);
    f.Field("countersUI", &GameManagement::countersUI);
    f.Field("attackButtons", &GameManagement::attackButtons);
    f.Field("attackButtonsParent", &GameManagement::attackButtonsParent);
    f.Field("score", &GameManagement::score);
    f.Field("maxScoreText", &GameManagement::maxScoreText);
    f.Field("repairPrice", &GameManagement::repairPrice).Range(0, 1'000'000);
    f.Field("repairOfferSeconds", &GameManagement::repairOfferSeconds).Range(0, 3600);
    f.Field("moneyAlert", &GameManagement::moneyAlert);
    f.Method("Pause", &GameManagement::Pause);
    f.Method("Continue", &GameManagement::Continue);
    f.Method("Repair", &GameManagement::Repair);
    f.Method("Repairads", &GameManagement::Repairads);
    f.Method("Repairadscompleted", &GameManagement::Repairadscompleted);
    f.Method("Replay", &GameManagement::Replay);
    f.Method("LoadMenuScene", &GameManagement::LoadMenuScene);
    f.Method("StepNextLevel", &GameManagement::StepNextLevel);
    f.Method("UpdateVolume", &GameManagement::UpdateVolumeFromSlider);
    f.Method("UpdateMaxScore", &GameManagement::UpdateMaxScore);
    f.Method("HandlePointerDown", &GameManagement::HandlePointerDown);
    f.Method("HandlePointerUp", &GameManagement::HandlePointerUp);
    f.Method("UpdateAttacks", &GameManagement::UpdateAttacks);
    f.Method("DoAttackAt", &GameManagement::DoAttackAt);
    f.Method("ShakeCamera", &GameManagement::ShakeCamera);
    f.Method("Lose", &GameManagement::Lose);
    f.Method("EnableCongratulationsPanel", &GameManagement::EnableCongratulationsPanel);
  }

  // --- scene data ---
  Vec3 playerPosition{0, -8, 0};         // where the player's tank is created (world units)
  Ref<FadeEffect> fadeEffect;            // full-screen fade on entry and exit
  Ref<Slider> volumeSlider;              // the pause panel's volume: the effects volume (0 ... 1)
  std::vector<Ref<GameObject>> tankTemplates;  // one tank template per tank index
  float startDelay = 3;                  // seconds of the start countdown
  // coins: the player's coins (LevelRunLink)
  Ref<GameObject> losePanel, pausePanel, congratulationsPanel, timerPanel, repairPanel;
  Ref<Slider> healthbar;                 // the tank's health; also the countdown's progress
  Ref<Text> timerText;                   // the countdown number
  std::vector<Ref<Text>> levelTexts;     // each shows the level number (1-based)
  std::vector<AttackCounter> countersUI; // special-attack buttons
  /// The level screens' one set of attack buttons (the template "Attack Buttons"): when set and
  /// `countersUI` is empty, it is cloned under `attackButtonsParent` at set-up and its buttons
  /// become `countersUI`.
  Ref<GameObject> attackButtons;
  Ref<Transform> attackButtonsParent;
  // score: score of this run (LevelRunLink)
  Ref<Text> maxScoreText;                // best score of the level; may be absent
  int32_t repairPrice = 1000;            // coins a repair costs
  float repairOfferSeconds = 5;          // how long the repair offer stands
  Ref<MoneyAlert> moneyAlert;            // "Not enough coins!" for a repair the coins do not cover; may be absent

  // --- run state (read by other components; eventsOnTimeline, enemies and lost: LevelRunLink) ---
  Ref<Camera> cam;                         // the main camera (may be absent headless)
  Vec3 camPos;                             // the camera's rest position
  std::vector<Ref<Enemy>> oldEnemies;      // enemies killed by the loss, kept for a repair
  std::optional<std::vector<int32_t>> attacksCounts;  // attack stock at the moment of the loss
  EventPtr repairEvent;                    // the running repair offer
  std::vector<Vec2> attacksPositions;      // slot positions of the attack buttons, in slot order

  /// The controller of the loaded level scene, or null outside a level run.
  static GameManagement* Instance();
  /// The player's current tank, or null while there is none (after its death).
  Player* User() const override;
  /// Extent of the play field in world units: (halfViewHeight, halfViewHeight / aspect) of
  /// the main camera; (16, 32) when there is no camera.
  Vec2 PlayField() const override;

  // CreateInstantSound(clip): LevelRunLink.
  /// Jitters the camera for 0.5 s, then eases it back to its rest position (and vibrates 10 ms).
  void ShakeCamera() override;

  // --- run flow (virtual: LevelManager extends them) ---
  virtual void SwitchTimelineState(bool state);
  /// state true: running; false: halted (frozen 0.25 s later). With handlePauseMenu the pause
  /// panel is shown or hidden too.
  virtual void SwitchGameStatus(bool state, bool handlePauseMenu);
  /// The start countdown: the tank holds fire for `startDelay` seconds.
  virtual void HandleTimer();
  virtual void SetupCoins();
  /// The player's tank died: kill the enemies, offer a repair for `repairOfferSeconds`.
  void Lose() override;
  /// The level is won: bonus, best score, unlock, congratulations panel. Nothing after a loss, and
  /// nothing the second time (a run is won once).
  void EnableCongratulationsPanel() override;
  /// A castle fell and the run still has its tank: the stage is won. The boss stage grants its
  /// special attacks first; the plain controller only wins.
  void CastleFallen() override;

  /// Clones the selected tank's template at `playerPosition` and makes it `User`.
  void CreateUser();

  // --- buttons ---
  void Pause();
  void Continue();
  /// The game is in front again after the window lost focus: like a phone game, the run comes
  /// back paused (the pause panel shown) unless another panel is up.
  void ReturnedToFront();
  /// Pays `repairPrice` coins and revives the run; with too few coins it shows `moneyAlert`
  /// instead; nothing when not lost.
  void Repair();
  /// Asks for the rewarded repair ad (the game halts while it shows). Without an ads controller
  /// nothing halts: the repair offer runs on.
  void Repairads();
  /// The repair ad paid out: revives the run for free (only while lost).
  void Repairadscompleted() override;
  void Replay();
  void LoadMenuScene();
  void StepNextLevel();
  /// Makes the volume slider's value the effects volume and saves it (the argument is not used).
  void UpdateVolume(float value);
  void UpdateVolumeFromSlider() { UpdateVolume(0); }
  void UpdateMaxScore();

  // --- special-attack buttons and the touch relay ---
  void UpdateAttacks() override;
  void UpdateAttacksOrder();
  void DoAttack(const std::string& attackID);
  /// DoAttack with the id of button `index` (for binding buttons in data).
  void DoAttackAt(int index);
  /// A touch on the play area began / ended: relayed to the tank.
  void HandlePointerDown();
  void HandlePointerUp();

  // --- run facts for reports and tests ---
  // kills, CountKill(), tally (attacks fired, pickups, gems): LevelRunLink.
  /// Runs revived by the repair ad.
  int32_t adRepairs = 0;
  /// True once the level has been won.
  bool won = false;
  /// True once the repair offer has expired or was declined (the lose panel is up).
  bool runOver = false;

  void OnCreate() override;
  void Update() override;
  void OnDestroy() override;

protected:
  /// Adds `count` charges to the stock of the tank's special attack `attackID` (nothing when the
  /// tank has no such attack).
  void AddToAttackStock(Player& tank, const std::string& attackID, int32_t count);
  /// Brings the run back after a loss (repair with coins or by ad).
  void Revive();
  /// Ends the repair offer: hides the repair panel, shows the lose panel, stops the music.
  void CloseRepairOffer();

private:
  // Special-attack stock (attack_buttons.cpp).
  void AdoptAttackButtons();
  void CollectAttackSlots();
  void HandOverAttackStock();
  std::vector<int32_t> CaptureAttackStock(Player& tank) const;
  void StoreAttackStock() const;
  /// Shows the level number, sets the volume from the save (game_management_hud.cpp).
  void BindHud();
  /// Fades in (when there is a fade) and then runs `load`.
  void LeaveThrough(std::function<void()> load);

  Ref<Player> user_;
  /// The attack row keeps its order for this long after an attack button was tapped (game
  /// seconds), then each button slides to its new slot in kAttackSlideSeconds.
  static constexpr float kAttackRowHoldSeconds = 1.5f;
  static constexpr float kAttackSlideSeconds = 0.25f;
  float lastAttackTapAt_ = -kAttackRowHoldSeconds;  // Time::time() of the last attack tap
  EventPtr heldReorder_;                            // the reorder waiting for the row to rest
  EventPtr countdownEvent_;
  /// Ends the running pause-panel animation now, its scale restored and without its freeze.
  void CancelPanelAnimation();
  EventPtr panelEvent_;     // the running pause-panel animation
  Vec3 panelRestScale_{1, 1, 1};
  static Ref<GameManagement> instance_;
};

} // namespace tf
