// GameManagement: set-up and the run flow (countdown, pause, loss and repair, win, leaving).
// The HUD binding is in game_management_hud.cpp, the effects in game_management_effects.cpp, the
// special-attack buttons in attack_buttons.cpp.
#include "levelrun/game_management.h"
#include "levelrun/first_time_hints.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "levelrun/hud_helpers.h"
#include "enemies/enemy.h"
#include "player/health_handler.h"
#include "player/player.h"
#include "runtime/audio/sound_player.h"
#include "runtime/core/engine.h"
#include "runtime/core/guarded_call.h"
#include "runtime/core/log.h"
#include "runtime/core/time.h"
#include "runtime/input/input.h"
#include "runtime/ui/back_key_overlay.h"
#include "runtime/render/camera.h"
#include "runtime/ui/button.h"
#include "runtime/ui/slider.h"
#include "runtime/ui/text.h"
#include "save/save_system.h"
#include "save/serialization_management.h"
#include "platform/admanegerlvl.h"
#include "platform/in_app_review_manager.h"
#include "platform/leadermaneger.h"
#include "timeline/event_manager.h"
#include "widgets/fade_effect.h"

namespace tf {

TF_REGISTER_COMPONENT(GameManagement)

Ref<GameManagement> GameManagement::instance_;

namespace {

using namespace hud;

} // namespace

GameManagement* GameManagement::Instance() { return instance_.Get(); }

Player* GameManagement::User() const { return user_.Get(); }

// --- set-up ---

void GameManagement::OnCreate() {
  instance_ = this;
  BecomeCurrent();
  if (Camera* camera = Camera::main()) {
    cam = camera;
    camPos = camera->transform().position();
  }
  score.Init();
  SetupCoins();
  AdoptAttackButtons();
  CreateUser();
  BindHud();
  if (fadeEffect) fadeEffect->FadeOut(nullptr);
  CollectAttackSlots();
  if (Transform* hud = attackButtonsParent.Get()) FirstTimeHints::Create(*hud, countersUI);
}

void GameManagement::OnDestroy() {
  CancelPanelAnimation();
  if (instance_.Get() == this) instance_ = nullptr;
  StopBeingCurrent();
}

void GameManagement::CreateUser() {
  if (tankTemplates.empty()) {
    Log::Error("GameManagement on '{}': no tank templates (tankTemplates is empty), so there is no tank to play",
               gameObject().name());
    return;
  }
  int32_t index = SerializationManagement::SelectedTank();
  if (index < 0 || size_t(index) >= tankTemplates.size() || !tankTemplates[size_t(index)]) {
    Log::Error("GameManagement on '{}': no tank template for the selected tank {} (the scene has {}); using tank 0",
               gameObject().name(), index, tankTemplates.size());
    index = 0;
  }
  const GameObject* tank = tankTemplates[size_t(index)].Get();
  if (!tank) {
    Log::Error("GameManagement on '{}': tank template 0 is missing", gameObject().name());
    return;
  }
  GameObject* clone = Instantiate(*tank, playerPosition, Quat::Identity());
  user_ = clone->GetComponent<Player>();
  if (!user_) {
    Log::Error("GameManagement on '{}': tank template '{}' has no Player component", gameObject().name(), tank->name());
    return;
  }
  if (healthbar) {
    if (auto* health = clone->GetComponent<HealthHandler>()) {
      if (health->healthbar && health->healthbar.Get() != healthbar.Get()) Destroy(&health->healthbar->gameObject());
      health->healthbar = healthbar;
    }
  }
  HandOverAttackStock();
}

// --- per frame ---

void GameManagement::Update() {
  if (!SceneBackKeyDown()) return;
  if (Visible(repairPanel)) {
    if (repairEvent) repairEvent->Stop(true);
  } else if (Visible(pausePanel)) {
    Continue();  // the back key toggles the pause
  } else if (!Visible(congratulationsPanel) && !Visible(losePanel)) {
    Pause();
  }
}

void GameManagement::ReturnedToFront() {
  if (!Visible(pausePanel) && !Visible(congratulationsPanel) && !Visible(losePanel) && !Visible(repairPanel)) Pause();
}

// --- run flow ---

void GameManagement::Pause() {
  if (!Visible(pausePanel)) SwitchGameStatus(false, true);
}

void GameManagement::Continue() { SwitchGameStatus(true, true); }

void GameManagement::SwitchTimelineState(bool state) {
  for (const EventPtr& e : eventsOnTimeline)
    if (e) e->paused = !state;
}

void GameManagement::SwitchGameStatus(bool state, bool handlePauseMenu) {
  if (Player* tank = User()) tank->gameObject().SetShown(state);
  if (state) Time::SetTimeScale(1);
  if (handlePauseMenu) Show(pausePanel, !state);
  SwitchTimelineState(state);

  // A new switch ends the previous panel animation at once: a resume asked for within 0.25 s of
  // a halt must not be frozen by the halt's end.
  CancelPanelAnimation();
  Vec3 s = pausePanel ? pausePanel->transform().localScale() : Vec3{1, 1, 1};
  panelRestScale_ = s;
  Ref<GameObject> panel = pausePanel;
  Ref<GameManagement> self(this);
  panelEvent_ = EventManager::GetInstance().AddEvent(
      this, UpdateMethod::Update, 0.25f,
      [panel, s, state](TemporaryEvent& e) {
        if (!panel) return;
        float t = e.Progress();
        Vec3 small = s * 0.1f;
        panel->transform().SetLocalScale(state ? s + (small - s) * t : small + (s - small) * t);
      },
      [self, panel, s, state](TemporaryEvent&) {
        if (panel) panel->transform().SetLocalScale(s);
        if (self) self->panelEvent_.reset();
        if (!state) Time::SetTimeScale(0);
      });
}

void GameManagement::CancelPanelAnimation() {
  if (!panelEvent_) return;
  panelEvent_->Stop(false);  // without its end: no freeze
  if (pausePanel) pausePanel->transform().SetLocalScale(panelRestScale_);
  panelEvent_.reset();
}

void GameManagement::HandleTimer() {
  if (Player* tank = User()) {
    tank->SetShooting(false);
    tank->handleInput = false;
  }
  SetSlider(healthbar, 0);
  float delay = startDelay;
  Ref<GameManagement> self(this);
  countdownEvent_ = EventManager::GetInstance().AddEvent(
      this, UpdateMethod::Update, delay,
      [self, delay](TemporaryEvent& e) {
        if (!self) return;
        if (self->timerText) {
          // A countdown of no length (startDelay <= 0 in the data) shows 0 instead of dividing by it.
          float shown = delay > 0 ? (delay - e.timer + 1) * (3 / delay) : 0;
          self->timerText->text = fmt::format("{}", int(std::trunc(shown)));
        }
        SetSlider(self->healthbar, delay > 0 ? e.timer / delay : 1);
      },
      [self](TemporaryEvent&) {
        if (!self) return;
        Show(self->timerPanel, false);
        if (Player* tank = self->User()) {
          tank->SetShooting(true);
          tank->handleInput = true;
        }
        SetSlider(self->healthbar, 1);
      });
}

void GameManagement::Lose() {
  if (lost) return;
  lost = true;
  // A failure while the loss is processed is logged and must not keep the repair offer from showing.
  CallGuarded(this, "Lose", [&] {
    SwitchTimelineState(false);
    if (Player* tank = User()) {
      attacksCounts = CaptureAttackStock(*tank);
      tank->Die();
    }
    oldEnemies.clear();
    for (Enemy* enemy : enemies.Items()) oldEnemies.emplace_back(enemy);
    for (const Ref<Enemy>& enemy : oldEnemies)
      if (enemy) enemy->Die();
  });
  Show(repairPanel, true);
  Ref<GameManagement> self(this);
  repairEvent = EventManager::GetInstance().AddEvent(this, UpdateMethod::Update, repairOfferSeconds, nullptr,
                                                     [self](TemporaryEvent&) {
                                                       if (self && self->lost) self->CloseRepairOffer();
                                                     });
}

void GameManagement::CloseRepairOffer() {
  Show(repairPanel, false);
  Show(losePanel, true);
  if (auto* music = gameObject().GetComponent<SoundPlayer>()) music->Stop();
  runOver = true;
}

void GameManagement::Repair() {
  if (!lost) return;
  if (coins.Value() < repairPrice) {
    // The shop's answer: the button stays pressable, so that the press is not silently lost.
    if (MoneyAlert* alert = moneyAlert.Get()) alert->Init({0, 0});
    return;
  }
  coins.Add(-int64_t(repairPrice));
  Revive();
}

void GameManagement::Repairads() {
  // Halting for an ad that nobody can show would freeze the repair offer for good.
  if (!admanegerlvl::current()) {
    Log::Info("Repair by ad: no ads controller in this run; the repair offer runs on");
    return;
  }
  Time::SetTimeScale(0);
  admanegerlvl::showrewardedrepair();
}

void GameManagement::Repairadscompleted() {
  if (!lost) return;
  ++adRepairs;
  Revive();
}

void GameManagement::Revive() {
  for (const Ref<Enemy>& enemy : oldEnemies) {
    if (!enemy) continue;
    auto* health = enemy->gameObject().GetComponent<HealthHandler>();
    int32_t remembered = health ? health->CurrentHealth() : 0;
    enemy->Init();
    enemy->gameObject().SetShown(true);
    if (health) health->SetCurrentHealth(remembered);
  }
  oldEnemies.clear();
  CreateUser();
  if (repairEvent) repairEvent->Stop(false);
  SwitchGameStatus(true, true);
  Show(losePanel, false);
  Show(repairPanel, false);
  Time::SetTimeScale(1);
  lost = false;
  runOver = false;
}

void GameManagement::EnableCongratulationsPanel() {
  // Once per run: the tank can leave the end line's trigger more than once (a second collider, or
  // a drag back over the line before the freeze), and each extra win would pay the bonus again
  // and unlock one more level, skipping levels.
  if (lost || won) return;
  int32_t level = SerializationManagement::AbsLoadedLevel();
  score.Add(int64_t(level) * 100);
  coins.Add(int64_t(level) * 5);
  SwitchGameStatus(false, false);
  SerializationManagement::SetMaxScore(level, score.Value());
  SerializationManagement::SetCurrentLevel(SerializationManagement::CurrentLevel() + 1);
  // The win is on disk before the panel says so: a process killed from the panel's first frame on
  // keeps it. One write, a few milliseconds, waited for here rather than on the writer thread.
  SaveSystem::FlushSaves();
  Show(congratulationsPanel, true);
  if (auto* music = gameObject().GetComponent<SoundPlayer>()) music->Stop();
  Log::Info("Level {} won: score {}, total score {}", level, score.Value(), SerializationManagement::TotalScore());
  leadermaneger::leaderboardscoreer(SerializationManagement::TotalScore());
  if (level == 3 || level == 11 || level == 21)
    if (auto* review = Engine::Current().FindFirst<InAppReviewManager>()) review->RequestReview();
  won = true;
}

void GameManagement::CastleFallen() { EnableCongratulationsPanel(); }

void GameManagement::StepNextLevel() {
  StoreAttackStock();
  Time::SetTimeScale(1);
  SerializationManagement::SetLoadedLevel(std::min(SerializationManagement::LevelsCount() - 1, SerializationManagement::AbsLoadedLevel() + 1));
  SerializationManagement::SetCurrentLevel(std::max(SerializationManagement::CurrentLevel(), SerializationManagement::AbsLoadedLevel()));
  LeaveThrough([] { SerializationManagement::LoadLevelScene(SerializationManagement::LoadedSceneIndex()); });
}

void GameManagement::Replay() {
  Time::SetTimeScale(1);
  LeaveThrough([] { SceneManager::LoadScene(SceneManager::ActiveSceneName()); });
}

void GameManagement::LoadMenuScene() {
  Time::SetTimeScale(1);
  LeaveThrough([] { SerializationManagement::LoadMainMenuScene(); });
}

void GameManagement::LeaveThrough(std::function<void()> load) {
  // Leaving within 0.25 s of a pause or a win: the halt's pending freeze would land after the
  // scene switch began and stop the next scene for good.
  CancelPanelAnimation();
  if (fadeEffect) fadeEffect->FadeIn(std::move(load));
  else load();
}

} // namespace tf
