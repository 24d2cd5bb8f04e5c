#pragma once
// Named sorting layers, drawn in list order (the first is farthest back). Renderers name their
// layer ("sortingLayer"); within a layer "sortingOrder" sorts, then z (larger z farther), then
// creation order. The default list suits the game: "Background", "Ground", "Default", "Units",
// "Bullets", "Effects", "Foreground". An unknown name is logged once and sorts as "Default".
#include <memory>
#include <string>

#include "runtime/core/field_check.h"
#include <string_view>
#include <vector>

namespace tf {

class SortingLayers {
public:
  static const std::vector<std::string>& Names();
  /// Replaces the list (start-up only).
  static void SetNames(std::vector<std::string> names);
  /// Position of `name` in the list; "Default"'s position when unknown.
  static int IndexOf(std::string_view name);
  /// The check of a "sortingLayer" field: one of Names().
  static std::shared_ptr<const FieldCheck> NameCheck();
};

} // namespace tf
