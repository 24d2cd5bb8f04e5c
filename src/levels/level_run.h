#pragma once
// A level run started from the command line: which level, whether the autoplay bot plays, where
// the run report goes, and whether the program ends with the run.
//
//   LevelRunOptions run{.level = 3, .bot = true, .report = "R.json", .endWhenOver = true};
//   std::string scene = PrepareLevelRun(run);       // unlocks and chooses level 3
//   engine.Add(std::make_unique<LevelRunSystem>(run));
//   engine.LoadSceneNow(scene);
//   ... frames ...
//   FinishLevelRun(engine, run, frames);             // writes the report
#include <filesystem>
#include <optional>
#include <string>

#include "levels/bot_skill.h"
#include "runtime/core/engine_system.h"
#include "runtime/core/ref.h"

namespace tf {

class BotDriver;
class Engine;

struct LevelRunOptions {
  /// Absolute level to start (0 ... 39); none: the highest unlocked level.
  std::optional<int> level;
  /// The autoplay bot plays through the pointer input.
  bool bot = false;
  /// How well the bot plays (bot_skill.h).
  BotSkill botSkill = ExpertSkill();
  /// Seed of the bots' aim errors (the run's --seed): each level scene's bot draws its own from it.
  uint64_t seed = 0;
  /// Where the run report is written at exit; none: no report.
  std::optional<std::filesystem::path> report;
  /// End the program once the level is won, or lost with the repair offer over (headless runs
  /// without a frame count).
  bool endWhenOver = false;
  /// Frames after the end of the run before the program ends (the last panels get drawn).
  int framesAfterEnd = 30;
};

/// Chooses the level to play in the save store: `options.level` (unlocking levels up to it when
/// needed: a developer shortcut), or the highest unlocked level. Returns the name of the level
/// scene that holds it. The save store must be open.
std::string PrepareLevelRun(const LevelRunOptions& options);

/// Watches the run: adds the bot to every level scene when asked, counts frames, and asks the
/// engine to quit once the run is over (with endWhenOver).
class LevelRunSystem final : public EngineSystem {
public:
  explicit LevelRunSystem(LevelRunOptions options);
  void OnEndOfFrame() override;

  /// The scene the game starts in when neither --scene nor --level says otherwise.
  static constexpr const char* kFirstScene = "Preload";

  /// The scene a run starts in: `requested` (--scene) when given, else the level scene of the
  /// level asked for (chosen in the save store by PrepareLevelRun), else "Preload".
  std::string StartScene(const std::optional<std::string>& requested);

  long frames() const { return frames_; }
  /// Turns the autoplay bot on (from the next level frame) or off (the current one goes).
  void SetBot(bool on);
  const LevelRunOptions& options() const { return options_; }
  /// The run system of the current engine, or null.
  static LevelRunSystem* Current();

private:
  LevelRunOptions options_;
  Ref<BotDriver> bot_;  // the bot of the current level scene
  SkillNoise botSeeds_;  // one seed for each level scene's bot
  bool botSeedsSet_ = false;
  long frames_ = 0;
  long overSince_ = -1;
};

/// True when the active scene holds a level to play (its level controller exists). A level scene
/// whose content is not made yet builds empty, and a run in it would wait forever.
bool ActiveSceneHoldsALevel();

/// Writes the run report when one was asked for; returns false (with the reason logged) when it
/// could not be written.
bool FinishLevelRun(Engine& engine, const LevelRunOptions& options, long frames);

} // namespace tf
