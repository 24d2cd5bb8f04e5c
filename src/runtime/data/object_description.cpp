/*
 * Turns a live object tree into JSON by recursion: each object contributes its own values and its
 * components, then the results of its children in order. The tree itself is only read.
 */
#include "runtime/data/object_description.h"

#include <nlohmann/json.hpp>

#include "runtime/core/game_object.h"
#include "runtime/core/print_json.h"

namespace tf {

nlohmann::json DescribeObject(const GameObject& object) {
  const Transform& t = object.transform();
  nlohmann::json out{{"name", object.name()},
                     {"tag", object.tag()},
                     {"active", object.shown()},
                     {"position", PrintJson(t.localPosition())},
                     {"rotation", PrintJson(t.localRotation())},
                     {"scale", PrintJson(t.localScale())}};
  nlohmann::json components = nlohmann::json::object();
  const auto& all = object.components();
  for (size_t i = 1; i < all.size(); ++i) {  // 0 is the Transform, above
    const Component& c = *all[i];
    std::string key = c.Type().name;
    // A taken key is retried with a rising number: three components of type Enemy become "Enemy",
    // "Enemy#2" and "Enemy#3", so none overwrites another.
    for (int n = 2; components.contains(key); ++n) key = c.Type().name + "#" + std::to_string(n);
    nlohmann::json fields = c.Type().Print(c);
    // Added only for a disabled component; enabled ones get no extra key.
    if (!c.enabled()) fields["enabled"] = false;
    components[key] = std::move(fields);
  }
  out["components"] = std::move(components);
  nlohmann::json children = nlohmann::json::array();
  for (const Transform* child : t.children()) children.push_back(DescribeObject(child->gameObject()));
  out["children"] = std::move(children);
  return out;
}

} // namespace tf
