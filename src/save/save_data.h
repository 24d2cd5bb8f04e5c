#pragma once
// One pair of the save store. Both texts are nullable because files written by .NET may hold
// null strings; the game itself always writes both.
#include <optional>
#include <string>

namespace tf {

struct SaveData {
  std::optional<std::string> Key;    // plain text, UTF-8
  std::optional<std::string> Value;  // scrambled by SaveSystem::Crypt, UTF-8

  SaveData() = default;
  SaveData(std::string key, std::string value) : Key(std::move(key)), Value(std::move(value)) {}
  bool operator==(const SaveData&) const = default;
};

} // namespace tf
