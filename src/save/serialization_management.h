#pragma once
// The game's progression rules over the save store: the level structure (stage groups of
// ordinary levels and boss stages), the unlocked and the chosen level, coins, tanks and their
// upgrades with prices, the special-attack stock, best and total scores, the volume, and which
// scene each step of the game loads. Every property reads the store; every write saves to disk
// at once. The store must be open (SaveSystem::Initialize) before any property is used.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tf {

class SerializationManagement {
public:
  SerializationManagement() = delete;

  /// Global speed factor that moving parts of a level multiply into their per-second movement.
  static constexpr float speed = 1.6f;
  /// Seconds after the start of an ordinary level at which generators stop.
  static constexpr float generatorsDuration = 80;
  static constexpr std::string_view dataFile = "Data1";
  /// Levels in each stage group: nine ordinary levels, then one boss stage, four times.
  static constexpr std::array<int, 8> stages = {9, 1, 9, 1, 9, 1, 9, 1};
  /// Price in coins of each tank, by tank index.
  static constexpr std::array<int32_t, 16> tanksPrices = {0,     1000,  1800,  2500,  3500,  5000,  6700,  8900,
                                                          11500, 14000, 18000, 25000, 30000, 35000, 40000, 50000};
  /// Base upgrade price of each tank, by tank index.
  static constexpr std::array<int32_t, 16> upgradePrices = {100,  200,  360,  500,  700,  1000, 1340, 1780,
                                                            2300, 2800, 3600, 5000, 6000, 7000, 8000, 10000};
  static constexpr int kMaxUpgradeLevel = 10;
  /// Coins one unit of special-attack stock costs in the tank selector.
  static constexpr int32_t attackPrice = 100;
  /// Most units of one attack in stock (the last entry, the one-off item, holds one).
  static constexpr int32_t attackStockLimit = 3;
  /// Tanks come in groups of four; group g can be bought once absolute level 10 × g is unlocked.
  static constexpr int TankGroup(int tankIndex) { return tankIndex / 4; }
  static constexpr int UnlockedTankGroup(int32_t currentLevel) { return currentLevel / 10; }
  /// Build index of the first level scene; stage group g is scene kFirstLevelScene + g.
  static constexpr int kFirstLevelScene = 9;

  // Save keys; those ending in a space are followed directly by a decimal index.
  // "Volume" is the one volume of older saves: read only, as the start of either volume not yet set.
  static constexpr std::string_view volume = "Volume";
  static constexpr std::string_view musicVolume = "Music Volume";      // float 0 ... 1: the songs
  static constexpr std::string_view effectsVolume = "Effects Volume";  // float 0 ... 1: every other sound
  static constexpr std::string_view largeBullets = "Large Bullets";  // bool: enemy bullets drawn larger
  static constexpr std::string_view vibration = "Vibration";         // bool: the device may vibrate
  static constexpr std::string_view selectedTank = "Selected Tank";
  static constexpr std::string_view maxScore = "Max Score ";
  static constexpr std::string_view totalScore = "Total Score";
  static constexpr std::string_view currentLevel = "Level";
  static constexpr std::string_view loadedLevel = "Loaded";
  static constexpr std::string_view tankUpgradeLevel = "Upgrade Level ";
  static constexpr std::string_view specialAttack = "Special Attack ";
  static constexpr std::string_view ownedTanks = "Owned Tank ";
  static constexpr std::string_view coins = "Gold";

  /// The number of levels of the game (40).
  static constexpr int LevelsCount() {
    int n = 0;
    for (int s : stages) n += s;
    return n;
  }

  // Every number read from the store is held to its valid range (a damaged or edited save must
  // not break a run): levels 0 ... 39, selected tank 0 ... 15, upgrade level 0 ... 10, attack
  // stock 0 or more, volume a finite 0 ... 1. A corrected value is logged and replaces the stored
  // one in memory (saved with the next save).

  /// The highest unlocked absolute level; set stores it clamped to 0 ... LevelsCount() - 1.
  static int32_t CurrentLevel();
  static void SetCurrentLevel(int32_t value);
  /// The absolute level chosen to play: the stored "Loaded", or 0 when absent.
  static int32_t AbsLoadedLevel();
  /// The chosen level within its stage group ("Loaded", or CurrentLevel when absent). Set stores
  /// the value clamped to 0 ... CurrentLevel, so a locked level cannot be chosen.
  static int32_t LoadedLevel();
  static void SetLoadedLevel(int32_t value);
  /// The stage group of the chosen level (0 ... 7).
  static int LoadedSceneIndex();
  /// True for levels 9, 19, 29 and 39.
  static bool BossScene();

  /// The coins; reading writes "Gold" = 0 (and saves) when the key is absent.
  static int32_t Coins();
  static void SetCoins(int32_t value);
  static int32_t SelectedTank();
  static void SetSelectedTank(int32_t value);
  /// The music and the effects volumes, 0 ... 1; one not stored yet is the old "Volume" (1 when absent).
  static float MusicVolume();
  static float EffectsVolume();
  static void SetMusicVolume(float value);
  static void SetEffectsVolume(float value);
  /// Whether enemy bullets are drawn larger (a readability setting; false when absent or no store).
  static bool LargeBullets();
  static void SetLargeBullets(bool on);
  /// Whether the game may vibrate the device (true when absent or with no store).
  static bool VibrationOn();
  static void SetVibration(bool on);
  static int32_t TotalScore();

  static int32_t GetMaxScore(int levelIndex);
  /// Raises the best score of a level and keeps "Total Score" the sum of all best scores;
  /// nothing when the stored best is already at least `value`.
  static void SetMaxScore(int levelIndex, int32_t value);

  static int32_t GetTankUpgradeLevel(int tankIndex);
  /// trunc(1.5^level × base price), computed in single precision; capped at INT32_MAX.
  static int32_t GetUpgradePrice(int tankIndex, int32_t currentLevel);
  static int32_t GetUpgradePrice(int tankIndex);
  /// Takes the price and raises the level by 1; false (nothing changed) at level 10 or when the
  /// coins do not cover the price.
  static bool UpgradeTank(int tankIndex);
  static int32_t GetTankPrice(int index);
  /// Takes the price and marks the tank owned; false when the coins do not cover it.
  static bool BuyTank(int index);
  static bool Owned(int index);
  /// Adds `value` to the coins (clamped to the Int32 range) and returns the new total.
  static int32_t IncreaseCoins(int32_t value);

  static int32_t GetAttacksCount(int index);
  static void SetAttacksCount(int index, int32_t count);

  static void LoadMainMenuScene();
  static void LoadLevelSelectorScene();
  static void LoadTankSelectorScene();
  /// "Garage 0" ... "Garage 3", by the chosen level's group of ten.
  static void LoadGarageScene();
  /// The level scene of stage group `index` (build index index + 9).
  static void LoadLevelScene(int index);

  /// The key of an indexed entry: "Max Score " + 5 -> "Max Score 5".
  static std::string IndexedKey(std::string_view prefix, int index);
};

} // namespace tf
