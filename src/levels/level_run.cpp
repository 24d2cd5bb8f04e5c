/*
 * Sets up, watches and reports one level run. The level is chosen in the save store first, and
 * that choice decides which scene to load. From then on the end-of-frame hook gives a level
 * without a bot a new one, if asked, and requests the quit some frames after the run is over.
 */
#include "levels/level_run.h"

#include <exception>

#include "levelrun/game_management.h"
#include "levels/bot_driver.h"
#include "levels/run_report.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/scene_table.h"
#include "runtime/input/input.h"
#include "save/serialization_management.h"

namespace tf {

std::string PrepareLevelRun(const LevelRunOptions& options) {
  if (options.level) {
    int level = *options.level;
    // Progress is only ever raised: asking for level 3 with level 10 unlocked keeps 10 and loads
    // 3.
    if (SerializationManagement::CurrentLevel() < level) SerializationManagement::SetCurrentLevel(level);
    SerializationManagement::SetLoadedLevel(level);
  } else {
    SerializationManagement::SetLoadedLevel(SerializationManagement::CurrentLevel());
  }
  const SceneTable::Entry* scene = SceneTable::Find(SerializationManagement::kFirstLevelScene + SerializationManagement::LoadedSceneIndex());
  // An index that the scene table does not hold falls back to "Level 0".
  return scene ? scene->name : std::string("Level 0");
}

LevelRunSystem::LevelRunSystem(LevelRunOptions options) : options_(std::move(options)) {}

std::string LevelRunSystem::StartScene(const std::optional<std::string>& requested) {
  if (options_.level) {
    // Done even when a scene was requested, because the call also stores the chosen level; only
    // the returned name is then dropped.
    std::string scene = PrepareLevelRun(options_);
    if (!requested) return scene;
  }
  // The game proper starts at the first scene of the build table.
  return requested.value_or(std::string(kFirstScene));
}

void LevelRunSystem::SetBot(bool on) {
  options_.bot = on;
  if (on) return;
  if (BotDriver* bot = bot_.Get()) {
    Destroy(bot->gameObject());
    // The bot's finger is lifted with it, or the tank would keep following a press nobody holds.
    if (Input::GetMouseButton(0)) Input::InjectPointerUp(Input::mousePosition());
  }
}

LevelRunSystem* LevelRunSystem::Current() {
  Engine* engine = Engine::TryCurrent();
  return engine ? engine->Get<LevelRunSystem>() : nullptr;
}

void LevelRunSystem::OnEndOfFrame() {
  ++frames_;
  GameManagement* gm = GameManagement::Instance();
  if (!gm) return;
  // The bot belongs to the level scene; a new level scene gets a new one.
  if (options_.bot && !bot_) {
    // Seeded once for the whole run, so that later level scenes take the next draws instead of
    // repeating the first bot's seed.
    if (!botSeedsSet_) {
      botSeeds_ = SkillNoise(options_.seed ^ 0x5EED0B07ull);
      botSeedsSet_ = true;
    }
    bot_ = Engine::Current().CreateObject("Autoplay")->AddComponent<BotDriver>();
    bot_->skill = options_.botSkill;
    // Uniform gives a multiple of 2^-53, so this product is a whole number below 2^53 and the cast
    // drops nothing.
    bot_->noiseSeed = uint64_t(botSeeds_.Uniform() * 9007199254740992.0);
  }
  if (!options_.endWhenOver) return;
  if (gm->won || gm->runOver) {
    // Remembers the first frame on which the run was seen to be over. With framesAfterEnd at 30
    // and an end at frame 500, the quit is requested from frame 530 on.
    if (overSince_ < 0) overSince_ = frames_;
    if (frames_ - overSince_ >= options_.framesAfterEnd) Engine::Current().RequestQuit();
  }
}

bool ActiveSceneHoldsALevel() { return GameManagement::Instance() != nullptr; }

bool FinishLevelRun(Engine& engine, const LevelRunOptions& options, long frames) {
  if (!options.report) return true;
  try {
    WriteRunReport(*options.report, CollectRunReport(engine, frames));
    return true;
  } catch (const std::exception& e) {
    Log::Error("{}", e.what());
    return false;
  }
}

} // namespace tf
