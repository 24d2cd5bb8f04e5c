/*
 * Turns parsed JSON into engine objects in stages. BuildRoot goes down the tree through Build,
 * which creates each object, indexes its path and reads its own values, while BuildComponents adds
 * the components and queues their field JSON. LoadFields works off that queue once the index is
 * full, and ApplyActiveFlags comes last. Problems go to the shared reader, and the caller decides
 * what becomes of the objects made.
 */
#include "runtime/data/object_tree.h"

#include <algorithm>
#include <array>
#include <tuple>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "runtime/core/game_object.h"
#include "runtime/data/json_file.h"
#include "runtime/data/suggest.h"

namespace tf {
namespace {

// The order must match enum Key in Build, which uses a name's position here as its index into the
// values array.
const std::vector<std::string>& ObjectKeys() {
  static const std::vector<std::string> keys{"name", "tag", "active", "position", "rotation", "scale", "components", "children"};
  return keys;
}

std::vector<std::string> ComponentNames() {
  std::vector<std::string> out;
  for (const auto& [name, type] : ComponentRegistry::All())
    if (name != "Transform" && type->create) out.push_back(name);
  return out;
}

} // namespace

// The reader gets the address of index_ while it is still empty and Build fills it later, so the
// tree must not move while the reader uses it.
ObjectTree::ObjectTree(ValueReader& reader, Create create) : reader_(reader), create_(std::move(create)) {
  reader_.SetObjects(&index_);
}

GameObject* ObjectTree::BuildRoot(const DataValue& json, std::string_view defaultName, bool isTemplateRoot) {
  GameObject* root = Build(json, nullptr, "", defaultName, isTemplateRoot);
  if (root) roots_.push_back(root);
  return root;
}

GameObject* ObjectTree::Build(const DataValue& json, Transform* parent, const std::string& parentPath,
                              std::string_view defaultName, bool isTemplateRoot) {
  if (!json.is_object()) {
    reader_.Expected("an object {\"name\": …, \"components\": {…}, \"children\": […]}", json);
    return nullptr;
  }
  // One pass over the keys (an object's keys are a list: each lookup by name would walk it
  // again); unknown keys are reported first, as they come, and the values are read below in a
  // fixed order.
  enum Key { kName, kTag, kActive, kPosition, kRotation, kScale, kComponents, kChildren, kKeys };  // ObjectKeys() order
  std::array<const DataValue*, kKeys> values{};
  for (const auto& [key, value] : json.items()) {
    const auto known = std::find(ObjectKeys().begin(), ObjectKeys().end(), key);
    if (known == ObjectKeys().end()) reader_.UnknownKey("a key of an object", key, ObjectKeys());
    else values[size_t(known - ObjectKeys().begin())] = &value;
  }

  std::string name(defaultName);
  if (const DataValue* value = values[kName]) {
    FieldReader::At at(reader_, "name");
    reader_.Read(*value, name);
    if (name.find('/') != std::string::npos) reader_.Expected("a name without \"/\" (paths use it)", *value);
    if (name.size() > kMaxDataNameLength) {
      reader_.Expected(fmt::format("a name of at most {} bytes", kMaxDataNameLength), *value);
      name.resize(kMaxDataNameLength);
    }
  }
  GameObject* object = create_(name, parent);
  // In a scene, Play under Canvas gets "Canvas/Play". Below a template's root "." the prefix is
  // dropped: Turret is "Turret" and its child Muzzle is "Turret/Muzzle".
  std::string path = isTemplateRoot ? "." : (parentPath.empty() || parentPath == "." ? name : parentPath + "/" + name);
  index_.Add(path, object);

  if (const DataValue* value = values[kTag]) {
    FieldReader::At at(reader_, "tag");
    std::string tag = object->tag();
    reader_.Read(*value, tag);
    object->SetTag(std::move(tag));
  }
  bool active = true;
  if (const DataValue* value = values[kActive]) {
    FieldReader::At at(reader_, "active");
    reader_.Read(*value, active);
  }
  // Only noted here, because the components have no field values yet. A missing key counts as
  // true.
  activeFlags_.emplace_back(object, active);

  // The transform's values go through the Transform's own field list.
  Transform& transform = object->transform();
  for (auto [key, which, field] : {std::tuple{"position", kPosition, "localPosition"},
                                   {"rotation", kRotation, "localRotation"},
                                   {"scale", kScale, "localScale"}}) {
    const DataValue* value = values[size_t(which)];
    if (!value) continue;
    FieldReader::At at(reader_, key);
    // The third name of each tuple must be a field that Transform declares, as the lookup's result
    // is used directly.
    const FieldInfo* info = transform.Type().FindField(field);
    reader_.LoadField(*info, *value, info->address(transform));
  }

  if (const DataValue* value = values[kComponents]) {
    FieldReader::At at(reader_, "components");
    BuildComponents(*value, *object);
  }
  if (const DataValue* children = values[kChildren]) {
    FieldReader::At at(reader_, "children");
    if (!children->is_array()) {
      reader_.Expected("an array of objects", *children);
    } else {
      for (size_t i = 0; i < children->size(); ++i) {
        FieldReader::At child(reader_, i);
        Build((*children)[i], &transform, path, "GameObject", false);
      }
    }
  }
  return object;
}

void ObjectTree::BuildComponents(const DataValue& json, GameObject& object) {
  if (!json.is_object()) {
    reader_.Expected("an object of components {\"Type\": {fields}, …}", json);
    return;
  }
  // A refused entry is skipped and the loop goes on, so problems in later components are still
  // found. "Enemy#2" gives the type "Enemy"; a key without "#" is taken whole.
  for (const auto& [key, fields] : json.items()) {
    // "Type#label" tells two components of one type apart; the label is only for the file.
    std::string typeName = key.substr(0, key.find('#'));
    if (typeName == "Transform") {
      FieldReader::At at(reader_, key);
      reader_.Problem("expected a component other than Transform (an object's \"position\", \"rotation\" and \"scale\" set it)");
      continue;
    }
    FieldReader::At at(reader_, key);
    const ComponentType* type = ComponentRegistry::Find(typeName);
    if (!type) {
      reader_.Problem(fmt::format("expected a component type, got {}{}", ShortJson(DataValue(typeName)),
                                  SuggestName(typeName, ComponentNames())));
      continue;
    }
    if (!type->create) {
      reader_.Problem(fmt::format("expected a component type that can be created, got the abstract type \"{}\"", typeName));
      continue;
    }
    if (!fields.is_object()) {
      reader_.Expected(fmt::format("an object with fields of {}", typeName), fields);
      continue;
    }
    Component* component = object.AddComponent(*type);
    // The path is copied because the reader will have moved on by LoadFields, and a problem in a
    // field must still name this component. The fields stay in the caller's JSON.
    pending_.push_back({component, &fields, reader_.segments()});
  }
}

// Call it once, after the last BuildRoot: the index then also holds objects that come later in the
// file than the component referring to them. The reader's own path is put back at the end.
void ObjectTree::LoadFields() {
  std::vector<std::string> saved = reader_.segments();
  for (const PendingComponent& p : pending_) {
    reader_.SetSegments(p.segments);
    reader_.ReadComponent(*p.fields, *p.component);
  }
  reader_.SetSegments(std::move(saved));
}

// The order matters when the Create callback hides the roots, as LoadSceneData's does: a child
// with "active": false is switched off while its root is still hidden, so its components don't
// wake when the root is shown in the second loop. Flags that already match are left alone.
void ObjectTree::ApplyActiveFlags() {
  for (auto& [object, active] : activeFlags_)
    if (object->Parent() && object->shown() != active) object->SetShown(active);
  for (auto& [object, active] : activeFlags_)
    if (!object->Parent() && object->shown() != active) object->SetShown(active);
}

} // namespace tf
