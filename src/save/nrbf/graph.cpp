/*
 * Looks up members by name and objects by id, answering null when nothing matches.
 */
#include "save/nrbf/graph.h"

namespace tf::nrbf {

const Value* ClassObject::Member(std::string_view name) const {
  // Bounded by both lists, so missing values are not read past.
  for (size_t i = 0; i < info->memberNames.size() && i < values.size(); ++i)
    if (info->memberNames[i] == name) return &values[i];
  return nullptr;
}

const Object* Graph::Find(ObjectId id) const {
  auto it = objects.find(id);
  return it == objects.end() ? nullptr : &it->second;
}

const Object* Graph::Deref(const Value& value) const {
  if (const auto* ref = std::get_if<Reference>(&value)) return Find(ref->id);
  return nullptr;
}

} // namespace tf::nrbf
