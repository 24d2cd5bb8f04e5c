#pragma once
// Compares object trees across a clone: DescribeObject with every reference into the tree written
// as its place in the tree ("Turret/Muzzle", "Turret#Probe"), and every other one kept as it is.
#include <nlohmann/json.hpp>

namespace tf {
class GameObject;
}

namespace tf::test {

nlohmann::json DescribeWithTreeRefs(const GameObject& root);

} // namespace tf::test
