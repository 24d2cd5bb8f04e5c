#pragma once
// While a tree of objects is cloned, maps every object and component id of the original tree to the
// id of its copy, so that references pointing inside the tree can be redirected to the copy.
#include <unordered_map>

#include "runtime/core/object.h"

namespace tf {

struct CloneMap {
  std::unordered_map<ObjectId, ObjectId, ObjectIdHash> ids;

  /// The copy's id for an id inside the cloned tree; any other id unchanged.
  ObjectId Remap(ObjectId id) const {
    auto it = ids.find(id);
    return it == ids.end() ? id : it->second;
  }
};

} // namespace tf
