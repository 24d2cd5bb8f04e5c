/*
 * Holds a table of known settings and one checked text value per key. The table is a single shared
 * vector that Declare extends; a ServiceSettings copies the defaults from it when built, so
 * declarations must come first. Set and LoadFile both look the key up with Find and pass the text
 * through CheckSettingValue before storing it, which is why the typed getters convert without
 * reporting errors. WriteFile turns the texts back into JSON values.
 */
#include "runtime/services/service_settings.h"

#include <cctype>
#include <charconv>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "runtime/core/regular_file.h"
#include "runtime/services/local_clock.h"
#include "runtime/services/service_context.h"

namespace tf {

namespace {

// The runtime's own settings, then those the game declares.
std::vector<SettingInfo>& KnownSettings() {
  // Being local to the function, the table is built on first use, so Declare works from a static
  // initializer in another source file whatever order those run in.
  static std::vector<SettingInfo> known = {
      {"connectivityCheckAddress", SettingKind::Address, "",
       "address requested at start to tell online from offline; none: offline"},
      {"connectivityTimeoutSeconds", SettingKind::Number, "2", "how long the connectivity check may take", 0, 60},
      {"consentRulesApply", SettingKind::Bool, "true", "whether consent rules apply to the player (the region test)"},
      {"adFill", SettingKind::Bool, "true", "whether ad requests are filled (false: every load fails)"},
      {"adLoadSeconds", SettingKind::Number, "1", "seconds an ad takes to load", 0, 600},
      {"adShowSeconds", SettingKind::Number, "6", "length of the sponsor card; it closes by itself at its end", 0, 600},
      {"adRewardSeconds", SettingKind::Number, "4", "seconds of the card after which the reward is earned and it may be closed",
       0, 600},
      // The runtime's leaderboard screen shows it.
      {"leaderboardTitle", SettingKind::Text, "Total score of all levels", "the leaderboard's title on its screen"},
      {"leaderboardSignIn", SettingKind::Bool, "true", "whether signing in to the game services succeeds"},
      {"reminderHour", SettingKind::Integer, "19", "local hour (0-23) at which the daily reminders fire", 0, 23},
      {"clock", SettingKind::DateTime, "", "a fixed local date and time (YYYY-MM-DD HH:MM:SS) instead of the system clock"},
      {"serviceThreads", SettingKind::Bool, "true", "deliver service events from a worker thread (false: inline, as in the browser)"},
  };
  return known;
}

} // namespace

const std::vector<SettingInfo>& ServiceSettings::Known() { return KnownSettings(); }

void ServiceSettings::Declare(const std::vector<SettingInfo>& settings) {
  std::vector<SettingInfo>& known = KnownSettings();
  for (const SettingInfo& s : settings) {
    if (const SettingInfo* old = Find(s.key)) {
      // Compared by content, since equal literals in two places may have different addresses. Only
      // kind and default count here, not the help text or the range.
      if (old->kind == s.kind && std::string_view(old->defaultValue) == s.defaultValue) continue;  // declared again
      throw std::logic_error(fmt::format("setting '{}' is declared twice, with different kinds or defaults", s.key));
    }
    // Checking the default here lets the constructor copy it without a check of its own.
    if (std::string why = CheckSettingValue(s, s.defaultValue); !why.empty())
      throw std::logic_error(fmt::format("setting '{}': its default '{}': {}", s.key, s.defaultValue, why));
    // Growing the vector may move its elements, so a pointer from Find must not be kept across a
    // Declare.
    known.push_back(s);
  }
}

const SettingInfo* ServiceSettings::Find(std::string_view key) {
  for (const SettingInfo& s : Known())
    if (key == s.key) return &s;
  return nullptr;
}

bool IsWebAddress(std::string_view address) {
  auto startsWith = [&](std::string_view prefix) {
    if (address.size() <= prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(address[i])) != prefix[i]) return false;
    return true;
  };
  return startsWith("http://") || startsWith("https://");
}

std::string ShownSettingValue(std::string_view value) {
  constexpr size_t kShown = 40;
  if (value.size() <= kShown) return std::string(value);
  // The length given is that of the whole value in bytes: 50 bytes show as the first 40, the
  // ellipsis and "(50 characters)".
  return fmt::format("{}… ({} characters)", value.substr(0, kShown), value.size());
}

std::string CheckSettingValue(const SettingInfo& setting, std::string_view value) {
  switch (setting.kind) {
    case SettingKind::Text:
      if (value.size() > kMaxSettingTextLength) return fmt::format("expected a text of at most {} characters", kMaxSettingTextLength);
      return {};
    case SettingKind::Bool:
      // Exact spelling only: "True" and "1" are refused.
      return value == "true" || value == "false" ? std::string() : "expected true or false";
    case SettingKind::Number: {
      // from_chars also reads "nan", "inf" and "1e30": each is refused by the range (nan by
      // the negated test), whatever the number's use (a time limit, a delay).
      double d = 0;
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), d);
      // from_chars stops at the first character it cannot use, so the end test refuses trailing
      // text such as "2s"; an empty value fails through ec.
      if (ec != std::errc() || end != value.data() + value.size() || !(d >= setting.min && d <= setting.max))
        return fmt::format("expected a number from {} to {}", setting.min, setting.max);
      return {};
    }
    case SettingKind::Integer: {
      int n = 0;
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
      // "19.5" stops at the dot and is refused by the end test; a number too large for int sets
      // ec.
      if (ec != std::errc() || end != value.data() + value.size() || !(n >= setting.min && n <= setting.max))
        return fmt::format("expected a whole number from {} to {}", setting.min, setting.max);
      return {};
    }
    case SettingKind::Address:
      if (value.size() > kMaxSettingAddressLength)
        return fmt::format("expected an address of at most {} characters", kMaxSettingAddressLength);
      return value.empty() || IsWebAddress(value) ? std::string() : "expected an http:// or https:// address, or \"\"";
    case SettingKind::DateTime:
      return value.empty() || ParseLocalDateTime(value) ? std::string()
                                                         : "expected a local date and time \"YYYY-MM-DD HH:MM:SS\", or \"\"";
  }
  return {};
}

ServiceSettings::ServiceSettings() {
  // Every key known at this moment gets an entry. Set and LoadFile rely on that when they use the
  // result of find without testing it.
  for (const SettingInfo& s : Known()) values_.emplace(s.key, s.defaultValue);
}

bool ServiceSettings::Set(std::string_view key, std::string_view value, std::string& error) {
  const SettingInfo* info = Find(key);
  if (!info) {
    error = fmt::format("there is no setting '{}'", key);
    return false;
  }
  if (std::string why = CheckSettingValue(*info, value); !why.empty()) {
    error = fmt::format("{}: {}, got '{}'", key, why, ShownSettingValue(value));
    return false;
  }
  values_.find(key)->second = std::string(value);
  return true;
}

bool ServiceSettings::SetFromArgument(std::string_view argument, std::string& error) {
  // Splits at the first '=', so the value may hold more of them: "leaderboardTitle=a=b" stores
  // "a=b", and "clock=" stores an empty value.
  size_t eq = argument.find('=');
  if (eq == std::string_view::npos || eq == 0) {
    error = fmt::format("expected KEY=VALUE, got '{}'", argument);
    return false;
  }
  return Set(argument.substr(0, eq), argument.substr(eq + 1), error);
}

std::vector<std::string> ServiceSettings::LoadFile(const std::filesystem::path& file) {
  std::vector<std::string> problems;
  const RegularFileText read = ReadRegularFile(file, kMaxFileBytes);
  if (read.failure == RegularFileText::Failure::Missing) {
    if (!WriteFile(file)) problems.push_back(fmt::format("{}: cannot be written", file.string()));
    return problems;
  }
  if (!read.ok()) {
    // A FIFO, a folder or a huge file in its place: read nothing, and leave it as it is.
    problems.push_back(fmt::format("{}: $: expected a JSON file of settings ({}); the defaults are used", file.string(), read.error));
    return problems;
  }
  nlohmann::json json;
  try {
    // Nothing has been stored yet at this point, so malformed JSON leaves all values as they were.
    json = nlohmann::json::parse(read.bytes);
  } catch (const std::exception& e) {
    problems.push_back(fmt::format("{}: $: expected a JSON object of settings ({})", file.string(), e.what()));
    return problems;
  }
  if (!json.is_object()) {
    problems.push_back(fmt::format("{}: $: expected a JSON object of settings", file.string()));
    return problems;
  }
  size_t unknown = 0;
  // Each entry stands alone: a bad one is reported and skipped, and good ones before and after it
  // still take effect.
  for (const auto& [key, value] : json.items()) {
    const SettingInfo* info = Find(key);
    if (!info) {
      // A file of a million strange keys gives a few lines and a count, not a million lines.
      if (++unknown <= kUnknownKeysListed)
        problems.push_back(fmt::format("{}: $.{}: expected one of the known settings (see docs/services.md)", file.string(),
                                       ShownSettingValue(key)));
      continue;
    }
    std::string text;
    // Both JSON forms are reduced to the text that CheckSettingValue expects: 2 and "2" mean the
    // same, and true becomes "true". dump keeps a fraction, so 19.0 becomes "19.0" and is refused
    // for an Integer setting.
    if (value.is_string()) text = value.get<std::string>();
    else if (value.is_boolean()) text = value.get<bool>() ? "true" : "false";
    else if (value.is_number()) text = value.dump();
    else {
      problems.push_back(fmt::format("{}: $.{}: expected a string, a number or true/false", file.string(), key));
      continue;
    }
    if (std::string why = CheckSettingValue(*info, text); !why.empty()) {
      problems.push_back(fmt::format("{}: $.{}: {}, got {}", file.string(), key, why, ShownSettingValue(value.dump())));
      continue;
    }
    values_.find(key)->second = text;
  }
  // With 8 unknown keys, five have been named above and this line counts the other 3.
  if (unknown > kUnknownKeysListed)
    problems.push_back(fmt::format("{}: {} more keys that are no known setting were ignored", file.string(), unknown - kUnknownKeysListed));
  return problems;
}

bool ServiceSettings::WriteFile(const std::filesystem::path& file) const {
  // The ordered type keeps the keys in table order instead of sorting them, and the typed values
  // read back through LoadFile as the same settings.
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  for (const SettingInfo& s : Known()) {
    const std::string& v = Text(s.key);
    if (s.kind == SettingKind::Bool) json[s.key] = v == "true";
    else if (s.kind == SettingKind::Number) {
      double d = std::stod(v);
      // 1.5 truncates to 1, differs from it and so stays a fraction.
      if (d == double(int64_t(d))) json[s.key] = int64_t(d);  // "2", not "2.0"
      else json[s.key] = d;
    }
    else if (s.kind == SettingKind::Integer) json[s.key] = std::stoi(v);
    else json[s.key] = v;
  }
  return WriteFileReplacing(file, json.dump(2) + "\n");
}

const std::string& ServiceSettings::Text(std::string_view key) const {
  // The map's std::less<> lets a string_view be looked up without building a std::string.
  auto it = values_.find(key);
  if (it == values_.end()) throw std::out_of_range(fmt::format("no setting '{}'", key));
  return it->second;
}

bool ServiceSettings::Bool(std::string_view key) const { return Text(key) == "true"; }

double ServiceSettings::Number(std::string_view key) const {
  const std::string& t = Text(key);
  double d = 0;
  // The result code is ignored because stored values were checked on entry. For a text that is no
  // number, such as an empty address setting, d keeps its 0.
  std::from_chars(t.data(), t.data() + t.size(), d);
  return d;
}

int ServiceSettings::Integer(std::string_view key) const {
  const std::string& t = Text(key);
  int n = 0;
  std::from_chars(t.data(), t.data() + t.size(), n);
  return n;
}

} // namespace tf
