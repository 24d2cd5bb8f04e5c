#pragma once
// The ordinary level: `LevelManager` extends the run controller with the level's contents
// (`LevelLoader` builds the chosen level's backgrounds and generators), holds the enemy generators
// back for `instantiateDelay`, runs the start line down during the countdown, stops every
// generator after `generatorsDuration` seconds of the run's timeline and then brings the end line
// (`EndLine`) down; the level is won when the tank has passed the end line.
#include <optional>
#include <vector>

#include "levelrun/game_management.h"
#include "player/end_line.h"
#include "runtime/core/field_traits.h"

namespace tf {

class BackgroundManagement;
class StuffGenerator;
class LevelManager;

/// One level's contents: templates cloned at the origin when the level starts.
struct LevelProperties {
  Ref<GameObject> backgrounds;  // holds the level's BackgroundManagement components
  Ref<GameObject> generators;   // holds the level's StuffGenerator components

  template <class F> static void Fields(F& f) {
    f.Field("backgrounds", &LevelProperties::backgrounds);
    f.Field("generators", &LevelProperties::generators);
  }
};

/// The scene's table of levels, indexed by the level within the stage group (0 ... 8).
class LevelLoader : public Component {
  TF_COMPONENT(LevelLoader)
public:
  template <class F> static void Fields(F& f) { f.Field("levels", &LevelLoader::levels); }

  std::vector<LevelProperties> levels;

  /// Builds level `level` for `manager`: clones its generators and backgrounds and fills the
  /// manager's generator and background lists. Throws std::out_of_range for a level beyond the
  /// table.
  void LoadLevel(LevelManager& manager, int level);
};

class LevelManager : public GameManagement {
  TF_COMPONENT(LevelManager)
public:
  template <class F> static void Fields(F& f) {
    GameManagement::Fields(f);
    f.Field("instantiateDelay", &LevelManager::instantiateDelay).Range(0, 3600);
    f.Field("levelLoader", &LevelManager::levelLoader);
    f.Field("startLine", &LevelManager::startLine);
    f.Field("endLine", &LevelManager::endLine);
    f.Field("generatorsDuration", &LevelManager::generatorsDuration).Range(0, 3600);
    f.Field("endLineSeconds", &LevelManager::endLineSeconds).Range(0.1, 3600);
    f.Field("startLineSeconds", &LevelManager::startLineSeconds).Range(0.1, 3600);
    f.Method("PauseBackgrounds", &LevelManager::PauseBackgrounds);
    f.Method("MoveBackgrounds", &LevelManager::MoveBackgrounds);
    f.Method("StopEnemies", &LevelManager::StopEnemies);
    f.Method("MoveEnemies", &LevelManager::MoveEnemies);
  }

  float instantiateDelay = 1;  // seconds before the enemy generators start
  std::vector<Ref<BackgroundManagement>> bgManagement;  // filled by LevelLoader
  Ref<LevelLoader> levelLoader;
  Ref<Transform> startLine;  // shown during the countdown, moves 2 s, then is destroyed
  Ref<Transform> endLine;    // hidden at first; released by the finale
  std::vector<Ref<StuffGenerator>> enemiesGenerators;  // filled by LevelLoader
  std::vector<Ref<StuffGenerator>> pickupGenerators;   // filled by LevelLoader
  float generatorsDuration = 80;  // seconds of the run's timeline before the finale
  float endLineSeconds = 25;      // how long the end line moves down
  float startLineSeconds = 2;     // how long the start line moves down

  /// The ordinary level controller of the loaded scene, or null.
  static LevelManager* Current();

  /// Scroll speed of the start and end lines, units per second: the first background's speed
  /// times the global factor (0 without backgrounds).
  float LineSpeed() const;
  /// True once the finale has begun (generators stopped, end line shown).
  bool finaleStarted = false;
  /// Wins when the run's live tank is wholly above the moving end line although its exit was never
  /// heard: a tank that died on the line and was repaired comes back at its start, above the line.
  void WinIfTheTankIsPastTheEndLine();

  void SwitchGameStatus(bool state, bool handlePauseMenu) override;
  void HandleTimer() override;
  void Lose() override;
  void EnableCongratulationsPanel() override;
  /// The first background's speed (units/s, before the global factor), none without backgrounds.
  std::optional<float> GroundSpeed() const override;

  /// Sets Paused = !state on every enemy and pickup generator.
  void SwitchGeneratorsStatues(bool state);
  void PauseBackgrounds();
  void MoveBackgrounds();
  void StopEnemies();
  void MoveEnemies();

  void OnCreate() override;

private:
  void StartFinale();
};

} // namespace tf
