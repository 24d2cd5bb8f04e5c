// The progress record: level arithmetic, coins, tanks, upgrades, scores, and scene switching.
#include "save/serialization_management.h"

#include <limits>

#include <gtest/gtest.h>

#include "runtime/core/engine.h"
#include "save/save_system.h"
#include "save/serializator_binary.h"
#include "save/save_test_support.h"

namespace tf::test {
namespace {

// Runs the progress record against a store opened afresh in the fixture's constructor, and checks
// it from two sides: through the getters, which read the open store, and through the save file,
// which is loaded again from disk. A test that writes with SaveSystem directly goes around the
// setters' clamping and so can plant values the setters would refuse. Tests that set a loaded
// level above 0 raise the current level first, because the one limits the other. Scene switches
// need an engine and a frame after the request before the result can be checked.
class ProgressTest : public StoreTest {
protected:
  ProgressTest() { Open(); }
  /// What a later start of the game would read.
  DataState OnDisk() const { return SerializatorBinary::LoadBinary(SaveFile()); }
  // Crypt turns the stored text back into plain digits before it is parsed. An absent key gives
  // -1, so a stored 0 can be told from a value that never reached the disk; a stored -1 could not.
  // The loaded state is kept in a local because the item found is used after the search.
  int32_t OnDiskInt(std::string_view key) const {
    const DataState onDisk = OnDisk();
    const SaveData* item = onDisk.Find(key);
    return item ? SaveSystem::intParse(SaveSystem::Crypt(*item->Value)) : -1;
  }
};

// Keys are compared with literal text because a value in a save file is found by its exact key:
// after a rename, existing progress would read as absent.
TEST_F(ProgressTest, Constants) {
  EXPECT_EQ(SerializationManagement::LevelsCount(), 40);
  EXPECT_FLOAT_EQ(SerializationManagement::speed, 1.6f);
  EXPECT_EQ(SerializationManagement::generatorsDuration, 80);
  EXPECT_EQ(SerializationManagement::dataFile, "Data1");
  EXPECT_EQ(SerializationManagement::IndexedKey(SerializationManagement::maxScore, 5), "Max Score 5");
  EXPECT_EQ(SerializationManagement::IndexedKey(SerializationManagement::ownedTanks, 12), "Owned Tank 12");
}

// Levels run in blocks of ten, nine ordinary ones and then a boss, and each block takes two scene
// groups. Level 38 is in block 3 at place 8, so its group is 2 * 3 = 6 and its level 8. Level 39
// is that block's boss, so its group is 7 and its level starts again at 0.
TEST_F(ProgressTest, LevelArithmeticOfTheWorkedExamples) {
  struct Row {
    int32_t loaded, level, group;
    bool boss;
  };
  const Row rows[] = {{0, 0, 0, false}, {8, 8, 0, false}, {9, 0, 1, true},  {10, 0, 2, false},
                      {19, 0, 3, true}, {39, 0, 7, true},  {38, 8, 6, false}, {29, 0, 5, true}};
  // Must come before the loop: SetLoadedLevel limits its argument to the current level, so on a
  // new store the rows above 0 would not be kept.
  SerializationManagement::SetCurrentLevel(39);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.loaded);
    SerializationManagement::SetLoadedLevel(r.loaded);
    EXPECT_EQ(SerializationManagement::AbsLoadedLevel(), r.loaded);
    EXPECT_EQ(SerializationManagement::LoadedLevel(), r.level);
    EXPECT_EQ(SerializationManagement::LoadedSceneIndex(), r.group);
    EXPECT_EQ(SerializationManagement::BossScene(), r.boss);
  }
  // Written straight into the store, since SetLoadedLevel would clamp 40 before it was stored.
  SaveSystem::SetInt(SerializationManagement::loadedLevel, 40);  // beyond the last level: read as the last one
  EXPECT_EQ(SerializationManagement::LoadedSceneIndex(), 7);
  EXPECT_EQ(SerializationManagement::LoadedLevel(), 0);
  EXPECT_EQ(SerializationManagement::AbsLoadedLevel(), 39);
}

TEST_F(ProgressTest, StoredNumbersOutsideTheirRangeAreCorrectedWhenRead) {
  // What a damaged or edited save may hold. Each is read as the nearest valid value, logged, and
  // the correction replaces it in the store.
  struct Case {
    std::string key;
    int32_t stored;
    // A plain function pointer, so the lambdas below cannot capture anything; each one repeats the
    // index that its key ends with.
    int32_t (*read)();
    int32_t expected;
  };
  // The cases share one store and run in order. By the time "Loaded" is 500, the case before has
  // left "Level" corrected to 0, yet the result is 39: a read is limited by the last level, not by
  // the current one as SetLoadedLevel is.
  const Case cases[] = {
      {"Upgrade Level 0", 2147483647, [] { return SerializationManagement::GetTankUpgradeLevel(0); }, 10},
      {"Upgrade Level 0", 100000000, [] { return SerializationManagement::GetTankUpgradeLevel(0); }, 10},
      {"Upgrade Level 0", -20, [] { return SerializationManagement::GetTankUpgradeLevel(0); }, 0},
      {"Level", 500, [] { return SerializationManagement::CurrentLevel(); }, 39},
      {"Level", -1, [] { return SerializationManagement::CurrentLevel(); }, 0},
      {"Loaded", 500, [] { return SerializationManagement::AbsLoadedLevel(); }, 39},
      {"Loaded", 500, [] { return SerializationManagement::LoadedSceneIndex(); }, 7},
      {"Selected Tank", 16, [] { return SerializationManagement::SelectedTank(); }, 15},
      {"Selected Tank", -2147483647 - 1, [] { return SerializationManagement::SelectedTank(); }, 0},
      {"Special Attack 3", -5, [] { return SerializationManagement::GetAttacksCount(3); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key + " = " + std::to_string(c.stored));
    SaveSystem::SetInt(c.key, c.stored);
    // Cleared after the write, so that the count below covers the read alone.
    errors.clear();
    EXPECT_EQ(c.read(), c.expected);
    // An ASSERT, because the next line indexes errors[0].
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"" + c.key + "\" = " + std::to_string(c.stored)), std::string::npos) << errors[0];
    // The second read gives the same value without a new log line, which shows that the store
    // itself was corrected and not just the returned number.
    EXPECT_EQ(c.read(), c.expected);
    EXPECT_EQ(errors.size(), 1u) << "corrected once";
  }
  // No music volume has been set here, so MusicVolume falls back to this older shared key and
  // meets the bad value.
  for (float stored : {2.5f, -1.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(stored);
    SaveSystem::SetFloat(SerializationManagement::volume, stored);
    const float v = SerializationManagement::MusicVolume();
    // Every comparison with NaN is false, so a NaN that got through would fail here too. Which
    // valid volume replaces the bad one is left open.
    EXPECT_TRUE(v >= 0 && v <= 1) << v;
  }
  // The comma operator stores first and then reads. The extra parentheses keep the macro from
  // taking the two expressions as separate arguments. 0.25 is exact in binary, so plain equality
  // holds.
  EXPECT_EQ((SaveSystem::SetFloat(SerializationManagement::volume, 0.25f), SerializationManagement::MusicVolume()), 0.25f) << "a valid volume is kept";
}

TEST_F(ProgressTest, StoredNumbersThatAreNoNumberReadAsZeroAndAreLoggedOnce) {
  struct Case {
    std::string key;
    const char* stored;
    int32_t (*read)();
  };
  // Text counts as a number only as a whole: "12x" is not read as 12, nor "1.5" as 1. "9999999999"
  // is all digits but exceeds the Int32 maximum of 2147483647, and is treated the same way.
  const Case cases[] = {
      {"Gold", "abc", [] { return SerializationManagement::Coins(); }},
      {"Gold", "12x", [] { return SerializationManagement::Coins(); }},
      {"Level", "", [] { return SerializationManagement::CurrentLevel(); }},
      {"Total Score", "9999999999", [] { return SerializationManagement::TotalScore(); }},
      {"Max Score 4", "1.5", [] { return SerializationManagement::GetMaxScore(4); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key + " = " + c.stored);
    SaveSystem::SetString(c.key, c.stored);
    errors.clear();
    EXPECT_EQ(c.read(), 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"" + c.key + "\" = \"" + c.stored + "\" is not a whole number"), std::string::npos) << errors[0];
    EXPECT_EQ(c.read(), 0);
    EXPECT_EQ(errors.size(), 1u) << "corrected once";
    // The bad text has been replaced in the store, which is why the second read had nothing to
    // log.
    EXPECT_EQ(SaveSystem::GetString(c.key), "0");
  }
}

// The current level is held to 0..39 and the loaded level to 0..current: 45 becomes 39, and a
// loaded 12 becomes 7 while the current level is 7.
TEST_F(ProgressTest, LevelsAreClampedWhenSet) {
  SerializationManagement::SetCurrentLevel(45);
  EXPECT_EQ(SerializationManagement::CurrentLevel(), 39);
  SerializationManagement::SetCurrentLevel(7);
  SerializationManagement::SetLoadedLevel(12);
  EXPECT_EQ(SerializationManagement::AbsLoadedLevel(), 7);
  SerializationManagement::SetLoadedLevel(-3);
  EXPECT_EQ(SerializationManagement::AbsLoadedLevel(), 0);
  SerializationManagement::SetCurrentLevel(-5);  // no level below the first
  EXPECT_EQ(SerializationManagement::CurrentLevel(), 0);
  // The file holds the clamped 0, not the -5 asked for, and the setter saved it without a separate
  // SaveToDisk.
  EXPECT_EQ(OnDiskInt(SerializationManagement::currentLevel), 0);
}

// With no loaded level stored, 12 is split as block 1, place 2: group 2 * 1 = 2, level 2.
// AbsLoadedLevel does not fall back this way and gives 0.
TEST_F(ProgressTest, WithoutALoadedLevelTheWalkFollowsTheCurrentLevel) {
  SerializationManagement::SetCurrentLevel(12);
  EXPECT_FALSE(SaveSystem::HasKey(SerializationManagement::loadedLevel));
  EXPECT_EQ(SerializationManagement::LoadedLevel(), 2);
  EXPECT_EQ(SerializationManagement::LoadedSceneIndex(), 2);
  EXPECT_EQ(SerializationManagement::AbsLoadedLevel(), 0);
  EXPECT_FALSE(SerializationManagement::BossScene());
}

TEST_F(ProgressTest, ReadingCoinsOnANewStoreWritesThemToDisk) {
  EXPECT_FALSE(std::filesystem::exists(SaveFile()));
  EXPECT_EQ(SerializationManagement::Coins(), 0);
  // OnDiskInt would give -1 had the read not written the key, so 0 proves the write.
  EXPECT_EQ(OnDiskInt(SerializationManagement::coins), 0);
  EXPECT_EQ(SerializationManagement::IncreaseCoins(250), 250);
  EXPECT_EQ(OnDiskInt(SerializationManagement::coins), 250);
}

// Sums stop at the Int32 limits: 2147483600 + 1000 would be 2147484600, so 2147483647 is kept, and
// the negative side stops at -2147483648 likewise.
TEST_F(ProgressTest, CoinsNeverWrapAround) {
  SerializationManagement::SetCoins(2147483600);
  EXPECT_EQ(SerializationManagement::IncreaseCoins(1000), 2147483647);
  SerializationManagement::SetCoins(-2147483600);
  EXPECT_EQ(SerializationManagement::IncreaseCoins(-1000), -2147483647 - 1);
}

// The total grows by the gain over the old best, not by the new score: 300 to 500 adds 200, and 40
// on another level makes 540. A lower score changes neither number.
TEST_F(ProgressTest, BestScoresKeepTheTotalTheirSum) {
  SerializationManagement::SetMaxScore(5, 300);
  EXPECT_EQ(SerializationManagement::GetMaxScore(5), 300);
  EXPECT_EQ(SerializationManagement::TotalScore(), 300);
  SerializationManagement::SetMaxScore(5, 200);
  EXPECT_EQ(SerializationManagement::GetMaxScore(5), 300);
  EXPECT_EQ(SerializationManagement::TotalScore(), 300);
  SerializationManagement::SetMaxScore(5, 500);
  EXPECT_EQ(SerializationManagement::GetMaxScore(5), 500);
  EXPECT_EQ(SerializationManagement::TotalScore(), 500);
  SerializationManagement::SetMaxScore(0, 40);
  EXPECT_EQ(SerializationManagement::TotalScore(), 540);
  EXPECT_EQ(OnDiskInt("Total Score"), 540);
  EXPECT_EQ(OnDiskInt("Max Score 0"), 40);
  SerializationManagement::SetMaxScore(7, 0);  // absent: a first score of 0 is stored
  EXPECT_TRUE(SaveSystem::HasKey("Max Score 7"));
}

TEST_F(ProgressTest, UpgradePricesInSinglePrecision) {
  // Each level multiplies the base price by 1.5 and the fraction is dropped: 100 * 1.5^3 = 337.5
  // gives 337. The power is taken from the base, not from the previous rounded price.
  const int32_t expected[] = {100, 150, 225, 337, 506, 759, 1139, 1708, 2562, 3844};
  for (int level = 0; level < 10; ++level) EXPECT_EQ(SerializationManagement::GetUpgradePrice(0, level), expected[level]) << level;
  EXPECT_EQ(SerializationManagement::GetUpgradePrice(15, 10), 576650);
  // The cap has to apply before the conversion to an integer, since converting a float beyond the
  // integer's range is undefined in C++.
  EXPECT_EQ(SerializationManagement::GetUpgradePrice(15, 100), 2147483647);  // far beyond the Int32 range: capped
  // Valid tank indices are 0 to 15; one step outside at either end throws instead of being clamped
  // like stored numbers.
  EXPECT_THROW(SerializationManagement::GetUpgradePrice(16, 0), std::out_of_range);
  EXPECT_THROW(SerializationManagement::GetTankPrice(-1), std::out_of_range);
  EXPECT_EQ(SerializationManagement::GetTankPrice(15), 50000);
}

// Tank 2 starts at 360 and its price grows by half per level: 1000 - 360 = 640, then 640 - 540 =
// 100, and the third step at 810 is refused with coins and level unchanged.
TEST_F(ProgressTest, UpgradingTakesThePriceUpToLevelTen) {
  SerializationManagement::SetCoins(1000);
  EXPECT_TRUE(SerializationManagement::UpgradeTank(2));  // 360
  EXPECT_EQ(SerializationManagement::Coins(), 640);
  EXPECT_EQ(SerializationManagement::GetTankUpgradeLevel(2), 1);
  EXPECT_EQ(SerializationManagement::GetUpgradePrice(2), 540);
  EXPECT_TRUE(SerializationManagement::UpgradeTank(2));
  EXPECT_EQ(SerializationManagement::Coins(), 100);
  EXPECT_FALSE(SerializationManagement::UpgradeTank(2));  // 810 > 100
  EXPECT_EQ(SerializationManagement::Coins(), 100);
  EXPECT_EQ(OnDiskInt("Upgrade Level 2"), 2);

  SaveSystem::SetInt("Upgrade Level 3", 10);
  // Enough for even tank 15's level 10 price of 576650, so the refusal comes from the level limit
  // and not from a lack of coins.
  SerializationManagement::SetCoins(1000000);
  EXPECT_FALSE(SerializationManagement::UpgradeTank(3));
  EXPECT_EQ(SerializationManagement::Coins(), 1000000);
  EXPECT_EQ(SerializationManagement::GetTankUpgradeLevel(3), 10);
}

// Tank 1 costs 1000, so 999 is one coin short and 2500 leaves 1500. A refused purchase must not
// mark the tank as owned.
TEST_F(ProgressTest, BuyingATank) {
  EXPECT_FALSE(SerializationManagement::Owned(1));
  SerializationManagement::SetCoins(999);
  EXPECT_FALSE(SerializationManagement::BuyTank(1));
  EXPECT_FALSE(SerializationManagement::Owned(1));
  SerializationManagement::SetCoins(2500);
  EXPECT_TRUE(SerializationManagement::BuyTank(1));
  EXPECT_TRUE(SerializationManagement::Owned(1));
  EXPECT_EQ(SerializationManagement::Coins(), 1500);
  EXPECT_TRUE(SerializationManagement::BuyTank(1));  // not checked: buying again takes the price again
  EXPECT_EQ(SerializationManagement::Coins(), 500);
  EXPECT_EQ(SaveSystem::Crypt(*OnDisk().Find("Owned Tank 1")->Value), "1");
}

TEST_F(ProgressTest, SettingsAndStock) {
  EXPECT_EQ(SerializationManagement::MusicVolume(), 1.0f);
  EXPECT_EQ(SerializationManagement::EffectsVolume(), 1.0f);
  SerializationManagement::SetMusicVolume(0.5f);
  EXPECT_EQ(SerializationManagement::MusicVolume(), 0.5f);
  EXPECT_EQ(SerializationManagement::EffectsVolume(), 1.0f) << "each volume is its own";
  EXPECT_EQ(SerializationManagement::SelectedTank(), 0);
  SerializationManagement::SetSelectedTank(3);
  EXPECT_EQ(SerializationManagement::SelectedTank(), 3);
  EXPECT_EQ(SerializationManagement::GetAttacksCount(2), 0);
  SerializationManagement::SetAttacksCount(2, 4);
  EXPECT_EQ(SerializationManagement::GetAttacksCount(2), 4);
  // Read back from the file, which shows that these setters save by themselves.
  EXPECT_EQ(OnDiskInt("Special Attack 2"), 4);
  EXPECT_EQ(OnDiskInt("Selected Tank"), 3);
}

TEST_F(ProgressTest, ScenesSwitchThroughTheSceneTable) {
  Engine engine;
  // The frame after the request lets the switch take place before the active scene is checked, by
  // name and by index.
  auto loadsScene = [&](auto load, const std::string& name, int index) {
    load();
    engine.Frame(1 / 60.f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), name);
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), index);
  };
  loadsScene(SerializationManagement::LoadMainMenuScene, "Main Menu", 2);
  loadsScene(SerializationManagement::LoadLevelSelectorScene, "Level Selector", 3);
  loadsScene(SerializationManagement::LoadTankSelectorScene, "Tank Selector", 4);
  // Lets the loaded levels 19 and 39 below through unclamped. The garage follows the block of ten:
  // 19 gives Garage 1 and 39 gives Garage 3.
  SerializationManagement::SetCurrentLevel(39);
  SerializationManagement::SetLoadedLevel(19);
  loadsScene(SerializationManagement::LoadGarageScene, "Garage 1", 6);
  SerializationManagement::SetLoadedLevel(39);
  loadsScene(SerializationManagement::LoadGarageScene, "Garage 3", 8);
  // Level scenes start at index 9 in the scene table, so group 7, from loaded level 39, is scene
  // 16 and group 0 is scene 9.
  SerializationManagement::LoadLevelScene(SerializationManagement::LoadedSceneIndex());
  engine.Frame(1 / 60.f);
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 16);
  SerializationManagement::LoadLevelScene(0);
  engine.Frame(1 / 60.f);
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 9);
}

// Each volume uses the shared older key until it has a value of its own. Setting the effects to
// 0.8 must therefore not touch that key, or the music, still reading it, would change too.
TEST_F(ProgressTest, AnOlderSavesOneVolumeStartsBothVolumes) {
  SaveSystem::SetFloat(SerializationManagement::volume, 0.3f);
  EXPECT_FLOAT_EQ(SerializationManagement::MusicVolume(), 0.3f);
  EXPECT_FLOAT_EQ(SerializationManagement::EffectsVolume(), 0.3f);
  SerializationManagement::SetEffectsVolume(0.8f);
  EXPECT_FLOAT_EQ(SerializationManagement::EffectsVolume(), 0.8f);
  EXPECT_FLOAT_EQ(SerializationManagement::MusicVolume(), 0.3f) << "the music still starts from the old volume";
  EXPECT_FLOAT_EQ(SaveSystem::GetFloat(SerializationManagement::volume), 0.3f) << "the old key is left as it was";
}

} // namespace
} // namespace tf::test
