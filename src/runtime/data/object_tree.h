#pragma once
// The objects of one data file (a scene's roots, or a template), built in two passes so that a
// reference may point anywhere in the file: Build creates the objects and their components and
// reads names, tags and transforms; LoadFields then sets the components' fields. Objects become
// active only at ApplyActiveFlags, once every field is set, so components see their data in OnCreate.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/field_reader.h"
#include "runtime/data/object_index.h"
#include "runtime/data/value_reader.h"

namespace tf {

class GameObject;
class Transform;

class ObjectTree {
public:
  /// Creates one object, a root when `parent` is null.
  using Create = std::function<GameObject*(const std::string& name, Transform* parent)>;

  /// The reader must outlive the tree; it is pointed at this tree's objects.
  ObjectTree(ValueReader& reader, Create create);

  /// Builds an object and its children from `json`, which sits at the reader's current path.
  /// `defaultName` names it when the file gives no "name"; a template's root is indexed as ".".
  /// The JSON must outlive LoadFields. Returns null when `json` is not an object.
  GameObject* BuildRoot(const DataValue& json, std::string_view defaultName, bool isTemplateRoot);
  /// Sets every component's fields.
  void LoadFields();
  /// Gives every object its "active" flag: those below the roots first, then the roots in file order.
  void ApplyActiveFlags();

  const std::vector<GameObject*>& roots() const { return roots_; }
  const ObjectIndex& index() const { return index_; }

private:
  GameObject* Build(const DataValue& json, Transform* parent, const std::string& parentPath, std::string_view defaultName,
                    bool isTemplateRoot);
  void BuildComponents(const DataValue& json, GameObject& object);

  struct PendingComponent {
    Component* component;
    const DataValue* fields;
    std::vector<std::string> segments;
  };

  ValueReader& reader_;
  Create create_;
  ObjectIndex index_;
  std::vector<GameObject*> roots_;
  std::vector<PendingComponent> pending_;
  std::vector<std::pair<GameObject*, bool>> activeFlags_;  // every object, pre-order
};

} // namespace tf
