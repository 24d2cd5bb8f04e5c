#pragma once
// The platform services' settings: one JSON object in "settings.json" in the data folder, written
// with every default on first start so that it can be edited, and `--setting KEY=VALUE` to change
// one for a run. Every key, its kind and its default is in `ServiceSettings::Known()` (and in
// docs/services.md). Unknown keys and values of the wrong kind are refused with a message naming
// the file and the key; the default stays in force.
//
//   ServiceSettings settings;                       // every default
//   for (auto& p : settings.LoadFile(dir / "settings.json")) Log::Error("{}", p);
//   settings.Set("adFill", "false", error);        // an override
//   bool fill = settings.Bool("adFill");
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tf {

enum class SettingKind {
  Text,      // any string
  Bool,      // true / false
  Number,    // a number of 0 or more
  Integer,   // a whole number
  Address,   // "" (none) or an http:// or https:// address
  DateTime,  // "" (the system clock) or "YYYY-MM-DD HH:MM:SS", local time
};

struct SettingInfo {
  const char* key;
  SettingKind kind;
  const char* defaultValue;
  const char* help;
};

class ServiceSettings {
public:
  static constexpr const char* kFileName = "settings.json";

  ServiceSettings();
  /// Every known setting in documentation order.
  static const std::vector<SettingInfo>& Known();
  static const SettingInfo* Find(std::string_view key);

  /// Reads `file` over the current values. A missing file is written with the current values.
  /// Returns the problems found ("FILE: $.key: expected …"), each leaving that key as it was.
  std::vector<std::string> LoadFile(const std::filesystem::path& file);
  /// Writes every setting to `file` (JSON, one key a line). False when it cannot be written.
  bool WriteFile(const std::filesystem::path& file) const;

  /// Sets `key` from text; false (and `error` says why) for an unknown key or a bad value.
  bool Set(std::string_view key, std::string_view value, std::string& error);
  /// Parses "KEY=VALUE" (a --setting argument) and sets it.
  bool SetFromArgument(std::string_view argument, std::string& error);

  /// The value as text (unknown keys throw std::out_of_range: a programming error).
  const std::string& Text(std::string_view key) const;
  bool Bool(std::string_view key) const;
  double Number(std::string_view key) const;
  int Integer(std::string_view key) const;

private:
  std::map<std::string, std::string, std::less<>> values_;
};

/// Why `value` is not a valid value of `kind` (empty when it is).
std::string CheckSettingValue(SettingKind kind, std::string_view value);
/// True for "http://…" and "https://…" with a host (case-insensitive scheme).
bool IsWebAddress(std::string_view address);

} // namespace tf
