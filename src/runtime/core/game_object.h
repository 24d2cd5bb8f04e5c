#pragma once
// A game object: a name, a tag, an active flag, a Transform and components. Owned by the engine;
// refer to it elsewhere by Ref<GameObject>. Create with Engine::CreateObject or Instantiate.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/component_cast.h"
#include "runtime/core/transform.h"

namespace tf {

class Scene;

class GameObject final : public Object {
public:
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  /// The object's own flag ("show"/"hide").
  bool shown() const { return shown_; }
  /// Active itself, all parents active, and in a live scene (templates never are).
  bool visibleInTree() const { return visibleInTree_; }
  /// Shows or hides the object; components of the subtree get OnEnable/OnDisable (and OnCreate the
  /// first time they become active).
  void SetShown(bool shown);

  Transform& transform() const { return *transform_; }
  Scene* scene() const { return scene_; }
  /// True from Destroy() until the object is gone at the end of the frame.
  bool IsBeingDestroyed() const { return destroying_; }

  /// Adds a component; if the object is active it gets OnCreate and OnEnable at once.
  template <typename T> T* AddComponent() {
    auto c = std::make_unique<T>();
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  /// Adds a component of a registered type (data loading).
  Component* AddComponent(const ComponentType& type);

  template <typename T> T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
  }
  template <typename T> std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    return out;
  }
  /// On this object, then on each parent up to the root. Inactive objects are skipped unless asked.
  template <typename T> T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* o = this; o; o = o->Parent())
      if (includeInactive || o->visibleInTree())
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  /// On this object, then its children depth-first in sibling order.
  template <typename T> T* FindInTree(bool includeInactive = false) const {
    T* found = nullptr;
    VisitTree(includeInactive, [&](const GameObject& o) {
      if (!found) found = o.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <typename T> std::vector<T*> FindAllInTree(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitTree(includeInactive, [&](const GameObject& o) {
      for (T* t : o.GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  GameObject* Parent() const;

  /// Depth-first pre-order over this object and its descendants; `visit` returns false to stop.
  /// Inactive subtrees are skipped unless includeInactive.
  template <typename F> bool VisitTree(bool includeInactive, F&& visit) const;

private:
  friend class Engine;
  GameObject(std::string name, Scene* scene);
  void Attach(std::unique_ptr<Component> component);

  std::string name_;
  std::string tag_ = "Untagged";
  bool shown_ = true;
  bool visibleInTree_ = false;
  bool destroying_ = false;
  bool persistent_ = false;
  Scene* scene_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  size_t ownerIndex_ = 0;  // position in the engine's object list
  uint64_t siblingSequence_ = 0;  // its order among its siblings (or its scene's roots): larger is later
};

template <typename F> bool GameObject::VisitTree(bool includeInactive, F&& visit) const {
  if (!includeInactive && !visibleInTree()) return true;
  if (!visit(*this)) return false;
  for (Transform* child : transform_->children())
    if (!child->gameObject().VisitTree(includeInactive, visit)) return false;
  return true;
}

} // namespace tf
