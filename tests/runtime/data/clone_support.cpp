/*
 * Turns an object tree into JSON that can be compared with that of another tree, although their
 * ids differ. Label walks the tree and maps each id index to a place built from child positions;
 * Replace then swaps matching references in the description for those places. The map must be
 * complete first, because a reference may point to an object later in the tree.
 */
#include "clone_support.h"

#include <map>
#include <string>
#include <nlohmann/json.hpp>

#include "runtime/core/game_object.h"
#include "runtime/data/object_description.h"

namespace tf::test {
namespace {

void Label(const GameObject& o, const std::string& path, std::map<uint32_t, std::string>& labels) {
  labels[o.Id().index] = "in:" + path;
  std::map<std::string, int> seen;
  for (const auto& c : o.components()) {
    // The first component of a type gets no number and the second gets "#2", so several of one
    // type stay distinct.
    int n = ++seen[c->Type().name];
    std::string label = "in:" + path + "#" + c->Type().name;
    if (n > 1) label.append("#").append(std::to_string(n));
    labels[c->Id().index] = label;
  }
  for (int i = 0; i < o.transform().childCount(); ++i)
    Label(o.transform().GetChild(i)->gameObject(), path + "/" + std::to_string(i), labels);
}

void Replace(nlohmann::json& j, const std::map<uint32_t, std::string>& labels) {
  // Only an object whose single key is an unsigned "ref" counts as a reference. An id without a
  // label lies outside the tree and is left as it is.
  if (j.is_object() && j.size() == 1 && j.contains("ref") && j["ref"].is_number_unsigned()) {
    auto it = labels.find(j["ref"].get<uint32_t>());
    if (it != labels.end()) j = it->second;
    return;
  }
  if (j.is_structured())
    for (auto& v : j) Replace(v, labels);
}

} // namespace

nlohmann::json DescribeWithTreeRefs(const GameObject& root) {
  std::map<uint32_t, std::string> labels;
  Label(root, ".", labels);
  nlohmann::json out = DescribeObject(root);
  Replace(out, labels);
  return out;
}

} // namespace tf::test
