/*
 * Drives a whole campaign from one hook at the end of each frame. A scene change, or a new level
 * controller, rebuilds the queue of controls to tap; while a level is played the queue is empty,
 * and the hook watches for deaths and for the end of the attempt. Closing an attempt records it,
 * then either queues the next tap or ends the campaign. Ending sets the result, writes the report
 * and starts a countdown to the quit request.
 */
#include "levels/campaign_bot.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "levelrun/game_management.h"
#include "levels/bot_driver.h"
#include "levels/campaign_policy.h"
#include "levels/run_report.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/ui/ui_tap.h"
#include "save/serialization_management.h"

namespace tf {

namespace {
// Frames the last panel stays up after the campaign ends (a window run shows it).
constexpr long kFramesAfterEnd = 30;
// The review prompt's answer that leaves without rating.
constexpr const char* kDismissPrompt = "Not Now";
} // namespace

CampaignBot::CampaignBot(CampaignOptions options) : options_(std::move(options)) {
  report_.seed = options_.seed;
  report_.maxAttempts = options_.maxAttempts;
  report_.untilLevel = options_.untilLevel;
  report_.botSkill = options_.botSkill;
  report_.noRepairs = options_.noRepairs;
}

CampaignBot* CampaignBot::Current() {
  Engine* engine = Engine::TryCurrent();
  return engine ? engine->Get<CampaignBot>() : nullptr;
}

// A campaign that is still "running" when the program ends also gives the failed code.
int CampaignBot::ExitCode() const {
  if (report_.result == "won") return kExitWon;
  if (report_.result == "stuck") return kExitStuck;
  return kExitFailed;
}

bool CampaignBot::WriteReport() {
  if (!options_.report) return true;
  try {
    WriteCampaignReport(*options_.report, report_);
    return true;
  } catch (const std::exception& e) {
    Log::Error("{}", e.what());
    return false;
  }
}

void CampaignBot::OnEndOfFrame() {
  Engine& engine = Engine::Current();
  // Returning here keeps the report's frames and seconds at their values from the end of the
  // campaign. Finish sets 30, so the quit is requested on the 30th frame after it.
  if (framesToQuit_ >= 0) {
    if (--framesToQuit_ <= 0) engine.RequestQuit();
    return;
  }
  ++report_.frames;
  report_.seconds = engine.time();
  const std::string& scene = SceneManager::ActiveSceneName();
  GameManagement* gm = GameManagement::Instance();
  // The name alone cannot show that the same level scene was loaded again, so a different
  // controller also counts as a new scene and opens a new attempt.
  if (scene != scene_ || (gm && level_.Get() != gm)) OnScene(scene);
  if (gm && attemptOpen_ && !botSet_) botSet_ = SetUpLevelBot();
  // Both changes of `lost` are followed, but only the one to true is stored. A death, a repair and
  // a second death therefore give two entries, not one for each frame spent dead.
  if (gm && attemptOpen_ && gm->lost != tankDown_) {
    tankDown_ = gm->lost;
    if (tankDown_) attempt_.deaths.push_back(engine.time() - attemptStart_);
  }
  if (gm && attemptOpen_ && (gm->won || gm->runOver)) {
    EndAttempt(*gm);
    // When the campaign goes on, EndAttempt has just filled the queue, and the first step of that
    // tap is taken in this same frame.
    if (over()) return;
  }
  if (!taps_.empty()) {
    TapNext();
  } else if (++idleFrames_ > kStallFrames) {
    Fail(fmt::format("nothing happened for {} frames in \"{}\" (tappable: {})", kStallFrames, scene, TappableNamesList()));
  }
}

void CampaignBot::OnScene(const std::string& scene) {
  scene_ = scene;
  taps_.clear();
  tap_.Reset();
  idleFrames_ = 0;
  attemptOpen_ = false;  // an attempt left without its end (none should be) is not counted
  level_ = Ref<GameManagement>();
  if (GameManagement* gm = GameManagement::Instance()) {
    level_ = Ref<GameManagement>(gm);
    BeginAttempt(*gm);
  } else if (scene == "Main Menu") {
    taps_ = {"Play"};
  } else if (scene == "Level Selector") {
    // The stored level counts from 0 and the control's name from 1: level 0 is tapped as "Level
    // 1".
    taps_ = {fmt::format("Level {}", SerializationManagement::CurrentLevel() + 1)};
  } else if (scene == "Tank Selector") {
    const ShopPlan plan = PlanShopVisit(ReadShopState());
    Log::Info("Campaign: {} coins; tapping {}", SerializationManagement::Coins(), fmt::join(plan.taps, ", "));
    taps_ = plan.taps;
  }
  // Other scenes (start-up, consent, garages) move on by themselves.
}

bool CampaignBot::SetUpLevelBot() {
  BotDriver* bot = Engine::Current().FindFirst<BotDriver>();
  if (!bot) return false;  // made at the end of the level's first frame
  // kCampaignRepairsWithCoins is false, so this stays off even when repairs are allowed; noRepairs
  // changes only the number of ad repairs.
  bot->repairWithCoins = kCampaignRepairsWithCoins && !options_.noRepairs;
  bot->adRepairsPerRun = options_.noRepairs ? 0 : kCampaignAdRepairs;
  return true;
}

void CampaignBot::BeginAttempt(GameManagement& gm) {
  (void)gm;
  attemptOpen_ = true;
  botSet_ = false;
  tankDown_ = false;
  attempt_ = CampaignAttempt{};
  attempt_.level = SerializationManagement::AbsLoadedLevel();
  // Coins are read here and again in EndAttempt, so that the report shows what the attempt
  // changed.
  attempt_.coinsBefore = SerializationManagement::Coins();
  attempt_.tank = SerializationManagement::SelectedTank();
  attempt_.upgradeLevel = SerializationManagement::GetTankUpgradeLevel(attempt_.tank);
  attemptStart_ = Engine::Current().time();
}

void CampaignBot::EndAttempt(GameManagement& gm) {
  attemptOpen_ = false;
  // Only the score and the attacks fired are taken from this report, so the frame count of 0 does
  // not reach the campaign's file.
  const RunReport run = CollectRunReport(Engine::Current(), 0);
  attempt_.result = gm.won ? "won" : "lost";
  attempt_.score = run.score;
  attempt_.attacksFired = run.attacksFired;
  attempt_.coinsAfter = SerializationManagement::Coins();
  attempt_.seconds = Engine::Current().time() - attemptStart_;
  report_.attempts.push_back(attempt_);
  NoteBotMeasurements();
  const int level = attempt_.level;
  // Counts losses per level; a win leaves the count as it is. After two losses a win reads 2 and
  // is logged as attempt 3, and a third loss raises the count to 3 and is logged as attempt 3 too.
  const int failed = gm.won ? failures_[level] : ++failures_[level];
  Log::Info("Campaign: level {} {} (attempt {}), score {}, coins {} -> {}, tank {} at upgrade {}, {:.1f} s", level,
            attempt_.result, failed + (gm.won ? 1 : 0), attempt_.score, attempt_.coinsBefore, attempt_.coinsAfter,
            attempt_.tank, attempt_.upgradeLevel, attempt_.seconds);

  if (gm.won) {
    if (!report_.highestWon || level > *report_.highestWon) report_.highestWon = level;
    // Winning the last level ends the campaign as well, because a goal beyond it could not be
    // reached.
    if (level >= options_.untilLevel || level >= SerializationManagement::LevelsCount() - 1) return Finish("won");
  } else if (failed >= options_.maxAttempts) {
    report_.stuckAt = level;
    return Finish("stuck");
  }
  WriteReport();
  // Back to the menu only when the tank selector has something worth buying. While a level runs
  // the attack stock sits in the tank, not in the store, so it is not counted as missing.
  ShopState wallet = ReadShopState();
  wallet.keptAttacks.fill(kKeptAttackUnits);
  const bool shop = PlanShopVisit(wallet).buysTankOrUpgrade;
  taps_ = {shop ? "MENU" : gm.won ? "NEXT LEVEL" : "TRY AGAIN"};
  tap_.Reset();
  idleFrames_ = 0;
}

// Must run while the level's bot still exists, so EndAttempt calls it before the tap that leaves
// the level is queued.
void CampaignBot::NoteBotMeasurements() {
  const BotDriver* bot = Engine::Current().FindFirst<BotDriver>();
  if (!bot) return;
  report_.fingerTopSpeed = std::max(report_.fingerTopSpeed, bot->fingerTopSpeed());
  // A bot that measured nothing leaves the minimum alone, and the first measurement becomes the
  // minimum instead of being compared with 0.
  auto least = [](std::optional<float>& into, std::optional<float> v) {
    if (v) into = std::min(into.value_or(*v), *v);
  };
  least(report_.fastestReaction, bot->fastestReaction());
  least(report_.shortestAttackBreak, bot->shortestAttackBreak());
}

void CampaignBot::TapNext() {
  // The review prompt (after some wins) covers the screen: a player answers it first.
  if (!tap_.pressed() && taps_.front() != kDismissPrompt && !FindTapTargets(kDismissPrompt).empty()) {
    // Goes in front of the queue only while no press is held, so a tap under way is finished
    // first. The check of the front entry keeps the prompt from being queued again each frame.
    taps_.insert(taps_.begin(), kDismissPrompt);
    tap_.Reset();
  }
  // Advances one tap by one step per frame. Only Done removes the name, and the next one starts on
  // a later frame with a fresh wait.
  switch (tap_.Step(taps_.front(), kTapWaitFrames)) {
    case SteadyTap::Result::Waiting:
      return;
    case SteadyTap::Result::Done:
      taps_.erase(taps_.begin());
      tap_.Reset();
      idleFrames_ = 0;
      return;
    case SteadyTap::Result::Ambiguous:
      return Fail(fmt::format("expected one control named \"{}\" in \"{}\", found {}: {}", taps_.front(), scene_,
                              tap_.foundCount(), tap_.found()));
    case SteadyTap::Result::NotFound:
      return Fail(fmt::format("expected a tappable control named \"{}\" within {} frames in \"{}\", found {}", taps_.front(),
                              kTapWaitFrames, scene_, TappableNamesList()));
  }
}

// The result has to be set before the report is written, or the last file would still say
// "running".
void CampaignBot::Finish(std::string result) {
  report_.result = std::move(result);
  Log::Info("Campaign {}: {} attempts, highest level won {}", report_.result, report_.attempts.size(),
            report_.highestWon ? std::to_string(*report_.highestWon) : std::string("none"));
  WriteReport();
  framesToQuit_ = kFramesAfterEnd;
}

// The error is stored before Finish, because Finish writes the report that carries it.
void CampaignBot::Fail(std::string what) {
  report_.error = "campaign: " + what;
  Log::Error("{}", *report_.error);
  Finish("failed");
}

} // namespace tf
