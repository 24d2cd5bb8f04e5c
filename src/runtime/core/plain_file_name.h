#pragma once
// The rule for every name read from outside (a tap script, a replay, a save file name) that
// becomes a file in a folder of ours: a plain file name of letters, digits, spaces, '_', '.' and
// '-', 1 to 255 characters, not starting with a dot. Nothing else can leave the folder (no '/',
// "..", an absolute path or a drive), hide a file or reach a device name. Header only, so that the
// replay reader's fuzz target (which compiles that reader alone) shares it.
#include <string_view>

namespace tf {

/// What the rule asks for, for messages ("expected " + kPlainFileNameRule).
inline constexpr const char* kPlainFileNameRule =
    "a plain file name (letters, digits, spaces, '_', '.' and '-'; not starting with a dot)";

inline bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name.size() > 255 || name.front() == '.') return false;
  for (char c : name) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' ||
                         c == '.' || c == '-';
    if (!allowed) return false;
  }
  return true;
}

} // namespace tf
