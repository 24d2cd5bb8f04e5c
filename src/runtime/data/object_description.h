#pragma once
// An object tree as JSON, for debugging and tests: what its data file would say, with every declared
// field of every component (defaults included).
#include <nlohmann/json_fwd.hpp>  // the names only; the .cpp files that build or read values include json.hpp

namespace tf {

class GameObject;

/// {"name", "tag", "active", "position", "rotation", "scale", "components": {"Type": {fields}, …},
/// "children": […]}; a second component of one type is listed as "Type#2".
nlohmann::json DescribeObject(const GameObject& object);

} // namespace tf
