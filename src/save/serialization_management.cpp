/*
 * Turns the raw numbers and flags of the save store into the values the game plays by, and keeps
 * no state of its own. Numeric reads pass through ReadWholeNumber, ReadInRange or ReadVolume,
 * which repair a bad entry in memory as they return it. Simple setters write one key and save;
 * score, upgrade and purchase steps change two keys in memory first and then save once. A chosen
 * absolute level is split by Walk into a stage group and a level within it. All of it rests on
 * SaveSystem being open, except reading the two display and vibration flags.
 */
#include "save/serialization_management.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

#include <fmt/format.h>

#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/math/saturating.h"
#include "save/save_system.h"
#include "save/value_text.h"

namespace tf {
namespace {

struct StagePosition {
  int group = 0;      // stage groups passed
  int32_t level = 0;  // level within its group
};

/// Walks `stages` in order, subtracting each group's size while the value is at least that size.
StagePosition Walk(int32_t absoluteLevel) {
  // Level 12 loses 9, then 1, and stops at 2 because 2 is below the next 9: group 2, level 2.
  // Level 9 gives group 1, level 0, the first boss stage. Callers pass 0 to 39, so the loop breaks
  // before the groups run out.
  StagePosition at{0, absoluteLevel};
  for (int size : SerializationManagement::stages) {
    if (at.level < size) break;
    at.level -= size;
    ++at.group;
  }
  return at;
}

// The key is tested first because AbsLoadedLevel reads an absent key as 0, whereas here an absent
// key has to mean the highest unlocked level.
int32_t StoredOrCurrentLoadedLevel() {
  return SaveSystem::HasKey(SerializationManagement::loadedLevel) ? SerializationManagement::AbsLoadedLevel() : SerializationManagement::CurrentLevel();
}

// Throws before any array is indexed. The result fits both tanksPrices and upgradePrices, which
// have 16 entries each, so those two tables must keep the same length.
size_t TankSlot(int tankIndex) {
  if (tankIndex < 0 || size_t(tankIndex) >= SerializationManagement::tanksPrices.size())
    throw std::out_of_range(fmt::format("tank index {} is outside 0 to {}", tankIndex, SerializationManagement::tanksPrices.size() - 1));
  return size_t(tankIndex);
}

// A stored number outside its valid range (a damaged or edited save) is corrected where it is
// read: the fixed value replaces it in the store (so the correction is logged once and saved with
// the next save) and the game only ever sees a value it can play with.
// A stored text that is no whole number reads as 0 (as SaveSystem::GetInt reads it), logged and
// replaced like a value out of range; an absent key reads as `fallback`.
int32_t ReadWholeNumber(std::string_view key, int32_t fallback) {
  if (!SaveSystem::HasKey(key)) return fallback;
  const std::string text = SaveSystem::GetString(key);
  if (const std::optional<int32_t> value = value_text::TryParseInt(text)) return *value;
  constexpr size_t kShown = 40;
  // Only the first 40 bytes of the text go to the log, so a long damaged value cannot flood it.
  Log::Error("Save: \"{}\" = \"{}{}\" is not a whole number; using 0", key, text.substr(0, kShown), text.size() > kShown ? "…" : "");
  SaveSystem::SetInt(key, 0);
  return 0;
}

// A stored level of 57 comes back as 39 and is replaced by 39 in memory, so the next read finds
// nothing to correct. An absent key whose fallback is in range writes nothing.
int32_t ReadInRange(std::string_view key, int32_t fallback, int32_t lo, int32_t hi) {
  const int32_t stored = ReadWholeNumber(key, fallback);
  const int32_t value = std::clamp(stored, lo, hi);
  if (value != stored) {
    Log::Error("Save: \"{}\" = {} is outside {} to {}; using {}", key, stored, lo, hi, value);
    SaveSystem::SetInt(key, value);
  }
  return value;
}

// The result of SaveToDisk can be dropped: a failed write is logged there and the store in memory
// keeps the new value.
void SetAndSave(std::string_view key, int32_t value) {
  SaveSystem::SetInt(key, value);
  SaveSystem::SaveToDisk();
}

} // namespace

std::string SerializationManagement::IndexedKey(std::string_view prefix, int index) { return fmt::format("{}{}", prefix, index); }

int32_t SerializationManagement::CurrentLevel() { return ReadInRange(currentLevel, 0, 0, LevelsCount() - 1); }
void SerializationManagement::SetCurrentLevel(int32_t value) { SetAndSave(currentLevel, std::clamp(value, 0, LevelsCount() - 1)); }

int32_t SerializationManagement::AbsLoadedLevel() { return ReadInRange(loadedLevel, 0, 0, LevelsCount() - 1); }
int32_t SerializationManagement::LoadedLevel() { return Walk(StoredOrCurrentLoadedLevel()).level; }
void SerializationManagement::SetLoadedLevel(int32_t value) { SetAndSave(loadedLevel, std::max(0, std::min(value, CurrentLevel()))); }
int SerializationManagement::LoadedSceneIndex() { return Walk(StoredOrCurrentLoadedLevel()).group; }
bool SerializationManagement::BossScene() { return (int64_t(AbsLoadedLevel()) + 1) % 10 == 0; }

int32_t SerializationManagement::Coins() {
  // Coins may therefore save on a read, but only the first time, since the key exists afterwards.
  if (!SaveSystem::HasKey(coins)) SetAndSave(coins, 0);
  return ReadWholeNumber(coins, 0);
}
void SerializationManagement::SetCoins(int32_t value) { SetAndSave(coins, value); }
int32_t SerializationManagement::SelectedTank() { return ReadInRange(selectedTank, 0, 0, int32_t(tanksPrices.size()) - 1); }
void SerializationManagement::SetSelectedTank(int32_t value) { SetAndSave(selectedTank, value); }
namespace {
// A stored volume held to a finite 0 ... 1; `key` absent reads `fallback` the same way.
float ReadVolume(std::string_view key, std::string_view fallback) {
  // The recursive call passes an empty fallback, so it goes one step at most; with both keys
  // absent the volume is 1.
  if (!SaveSystem::HasKey(key) && !fallback.empty()) return ReadVolume(fallback, {});
  const float stored = SaveSystem::GetFloat(key, 1);
  // Finiteness is tested first because clamping NaN would return NaN. So 1.5 gives 1, -0.2 gives
  // 0, and NaN or either infinity gives 1.
  const float value = std::isfinite(stored) ? std::clamp(stored, 0.0f, 1.0f) : 1.0f;
  if (value != stored) {  // also true for NaN
    Log::Error("Save: \"{}\" = {} is not a volume from 0 to 1; using {}", key, stored, value);
    SaveSystem::SetFloat(key, value);
  }
  return value;
}
} // namespace

float SerializationManagement::MusicVolume() { return ReadVolume(musicVolume, volume); }
float SerializationManagement::EffectsVolume() { return ReadVolume(effectsVolume, volume); }
// The loaded check must come first, as GetBool throws when no store is open.
bool SerializationManagement::LargeBullets() { return SaveSystem::loaded() && SaveSystem::GetBool(largeBullets, false); }

bool SerializationManagement::VibrationOn() { return !SaveSystem::loaded() || SaveSystem::GetBool(vibration, true); }

// Unlike VibrationOn, this needs an open store.
void SerializationManagement::SetVibration(bool on) {
  SaveSystem::SetBool(vibration, on);
  SaveSystem::SaveToDisk();
}

void SerializationManagement::SetLargeBullets(bool on) {
  SaveSystem::SetBool(largeBullets, on);
  SaveSystem::SaveToDisk();
}

void SerializationManagement::SetMusicVolume(float value) {
  SaveSystem::SetFloat(musicVolume, value);
  SaveSystem::SaveToDisk();
}

void SerializationManagement::SetEffectsVolume(float value) {
  SaveSystem::SetFloat(effectsVolume, value);
  SaveSystem::SaveToDisk();
}
int32_t SerializationManagement::TotalScore() { return ReadWholeNumber(totalScore, 0); }

int32_t SerializationManagement::GetMaxScore(int levelIndex) { return ReadWholeNumber(IndexedKey(maxScore, levelIndex), 0); }

void SerializationManagement::SetMaxScore(int levelIndex, int32_t value) {
  const std::string key = IndexedKey(maxScore, levelIndex);
  const bool stored = SaveSystem::HasKey(key);
  const int32_t best = ReadWholeNumber(key, 0);
  // A first score is recorded even when it is 0, because only a stored best can end the call here.
  if (stored && best >= value) return;
  // Only the gain over the old best is added: total 500, best 100 and a new 150 give 550. The sum
  // is taken in 64 bits so that it cannot overflow before it is clamped.
  SaveSystem::SetInt(totalScore, ClampToInt32(int64_t(value) + TotalScore() - best));
  SaveSystem::SetInt(key, value);
  SaveSystem::SaveToDisk();
}

int32_t SerializationManagement::GetTankUpgradeLevel(int tankIndex) {
  return ReadInRange(IndexedKey(tankUpgradeLevel, tankIndex), 0, 0, kMaxUpgradeLevel);
}

int32_t SerializationManagement::GetUpgradePrice(int tankIndex, int32_t level) {
  // For base price 100, level 2 gives 2.25 × 100 = 225, and level 3 gives 337.5, cut to 337.
  const float factor = std::pow(1.5f, float(level));
  const float price = factor * float(upgradePrices[TankSlot(tankIndex)]);
  // A float outside the Int32 range has no integer part to take (and converting it is undefined).
  if (!(price < 2147483648.0f)) return std::numeric_limits<int32_t>::max();
  return int32_t(price);
}

int32_t SerializationManagement::GetUpgradePrice(int tankIndex) { return GetUpgradePrice(tankIndex, GetTankUpgradeLevel(tankIndex)); }

bool SerializationManagement::UpgradeTank(int tankIndex) {
  const int32_t level = GetTankUpgradeLevel(tankIndex);
  if (level >= kMaxUpgradeLevel) return false;
  // An invalid tank index throws here, before any coins are taken.
  const int32_t price = GetUpgradePrice(tankIndex, level);
  const int32_t have = Coins();
  if (have < price) return false;
  // Coins and level both change before the single save, so no snapshot holds the payment without
  // the upgrade.
  SaveSystem::SetInt(coins, have - price);
  SaveSystem::SetInt(IndexedKey(tankUpgradeLevel, tankIndex), level + 1);
  SaveSystem::SaveToDisk();
  return true;
}

int32_t SerializationManagement::GetTankPrice(int index) { return tanksPrices[TankSlot(index)]; }

bool SerializationManagement::BuyTank(int index) {
  // The price lookup also checks the index, so an invalid one throws before the store is changed.
  const int32_t price = GetTankPrice(index);
  const int32_t have = Coins();
  if (have < price) return false;
  SaveSystem::SetInt(coins, have - price);
  SaveSystem::SetBool(IndexedKey(ownedTanks, index), true);
  SaveSystem::SaveToDisk();
  return true;
}

bool SerializationManagement::Owned(int index) { return SaveSystem::GetBool(IndexedKey(ownedTanks, index), false); }

int32_t SerializationManagement::IncreaseCoins(int32_t value) {
  // Near the top of the range, 2147483600 + 100 stops at 2147483647 instead of wrapping to a
  // negative total.
  const int32_t total = SaturatingAdd(Coins(), value);
  SetCoins(total);
  return total;
}

int32_t SerializationManagement::GetAttacksCount(int index) {
  // Only a negative count is corrected; the upper bound is the largest value the type can hold.
  return ReadInRange(IndexedKey(specialAttack, index), 0, 0, std::numeric_limits<int32_t>::max());
}
void SerializationManagement::SetAttacksCount(int index, int32_t count) { SetAndSave(IndexedKey(specialAttack, index), count); }

void SerializationManagement::LoadMainMenuScene() { SceneManager::LoadScene("Main Menu"); }
void SerializationManagement::LoadLevelSelectorScene() { SceneManager::LoadScene("Level Selector"); }
void SerializationManagement::LoadTankSelectorScene() { SceneManager::LoadScene("Tank Selector"); }
// Level 25 loads "Garage 2"; the range check in AbsLoadedLevel keeps the number within 0 to 3.
void SerializationManagement::LoadGarageScene() { SceneManager::LoadScene(fmt::format("Garage {}", AbsLoadedLevel() / 10)); }
void SerializationManagement::LoadLevelScene(int index) { SceneManager::LoadScene(index + kFirstLevelScene); }

} // namespace tf
