/*
 * Turns sorting layer names into positions in one shared, ordered list. IndexOf and the check
 * handed out by NameCheck read that list at the time of use, so replacing it through SetNames
 * changes later answers. Positions obtained earlier are not updated.
 */
#include "runtime/render/sorting_layers.h"

#include <algorithm>
#include <set>

#include "runtime/core/log.h"

namespace tf {
namespace {
// Built on the first call, so code that runs during static initialisation in other files can use
// it.
std::vector<std::string>& List() {
  static std::vector<std::string> names = {"Background", "Ground", "Default", "Units", "Bullets", "Effects", "Foreground"};
  return names;
}
} // namespace

const std::vector<std::string>& SortingLayers::Names() { return List(); }
void SortingLayers::SetNames(std::vector<std::string> names) { List() = std::move(names); }

std::shared_ptr<const FieldCheck> SortingLayers::NameCheck() {
  return std::make_shared<const FieldCheck>(FieldCheck{
      [](const void* v) {
        const auto& name = *static_cast<const std::string*>(v);
        const auto& names = List();
        return std::find(names.begin(), names.end(), name) != names.end();
      },
      [] {
        std::string list;
        for (const std::string& n : List()) list.append(list.empty() ? "\"" : ", \"").append(n).append("\"");
        return "the name of a sorting layer: " + list;
      }});
}

int SortingLayers::IndexOf(std::string_view name) {
  const auto& names = List();
  // Stays 0 when the list has no "Default". With the built-in list, "Units" gives 3 and an unknown
  // name gives 2.
  int fallback = 0;
  for (int i = 0; i < int(names.size()); ++i) {
    if (names[size_t(i)] == name) return i;
    if (names[size_t(i)] == "Default") fallback = i;
  }
  static std::set<std::string, std::less<>> reported;
  if (!reported.count(name)) {
    reported.emplace(name);
    std::string list;
    for (const auto& n : names) list += (list.empty() ? "\"" : ", \"") + n + "\"";
    Log::Error("Unknown sorting layer \"{}\" (drawn in \"Default\"); the layers are {}", name, list);
  }
  return fallback;
}

} // namespace tf
