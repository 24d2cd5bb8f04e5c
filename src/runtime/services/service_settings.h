#pragma once
// The platform services' settings: one JSON object in "settings.json" in the data folder, written
// with every default on first start so that it can be edited, and `--setting KEY=VALUE` to change
// one for a run. Every key, its kind and its default is in `ServiceSettings::Known()` (and in
// docs/services.md): the runtime's own (connectivity, consent rules, the ads' timing and fill, the
// clock, ...) and those the game declares with `Declare` (its ad units, reminder texts, privacy
// pages, leaderboard). Unknown keys and values of the wrong kind are refused with a message naming
// the file and the key; the default stays in force. Numbers have ranges and texts a length, so
// that no file or flag can set a value the game cannot run with (nan, inf, 1e30, 20 MB).
//
//   ServiceSettings settings;                       // every default
//   for (auto& p : settings.LoadFile(dir / "settings.json")) Log::Error("{}", p);
//   settings.Set("adFill", "false", error);        // an override
//   bool fill = settings.Bool("adFill");
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tf {

enum class SettingKind {
  Text,      // a string of at most kMaxSettingTextLength characters
  Bool,      // true / false
  Number,    // a finite number from `min` to `max`
  Integer,   // a whole number from `min` to `max`
  Address,   // "" (none) or an http:// or https:// address of at most kMaxSettingAddressLength
  DateTime,  // "" (the system clock) or "YYYY-MM-DD HH:MM:SS", local time
};

/// Texts longer than these are refused: a reminder, a title or an ad unit is a line, not a book
/// (a 20 MB text would be scheduled, written and shown at every start).
inline constexpr size_t kMaxSettingTextLength = 500;
inline constexpr size_t kMaxSettingAddressLength = 2048;

struct SettingInfo {
  const char* key;
  SettingKind kind;
  const char* defaultValue;
  const char* help;
  double min = 0;  // Number and Integer: the range of values the game can run with
  double max = 0;
};

class ServiceSettings {
public:
  static constexpr const char* kFileName = "settings.json";
  /// A settings file larger than this is not read (the defaults are used, and it is logged).
  static constexpr size_t kMaxFileBytes = 64u << 20;
  /// Unknown keys named one by one in LoadFile's problems; the rest are counted in one more line.
  static constexpr size_t kUnknownKeysListed = 5;

  ServiceSettings();
  /// Every known setting: the runtime's, then the declared ones in the order declared.
  static const std::vector<SettingInfo>& Known();
  /// Adds the game's settings (from a static initializer of the game, before any ServiceSettings
  /// is made: one made earlier does not hold them). Declaring a key again with the same kind and
  /// default does nothing; another kind or default, or a default of the wrong kind, throws
  /// std::logic_error (a programming error). `SettingInfo`'s texts must outlive the program.
  static void Declare(const std::vector<SettingInfo>& settings);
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

/// Why `value` is not a valid value of the setting (empty when it is): "expected …", with the
/// range of a number.
std::string CheckSettingValue(const SettingInfo& setting, std::string_view value);
/// `value` as a message shows it: at most 40 characters, then "…" and the length.
std::string ShownSettingValue(std::string_view value);
/// True for "http://…" and "https://…" with a host (case-insensitive scheme).
bool IsWebAddress(std::string_view address);

} // namespace tf
