/*
 * Resolves an object's parent through its transform, and hands visibility changes and new
 * components to the current engine, which carries them out.
 */
#include "runtime/core/game_object.h"

#include "runtime/core/engine.h"

namespace tf {

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Parent() const {
  Transform* p = transform_->parent();
  return p ? &p->gameObject() : nullptr;
}

void GameObject::SetShown(bool shown) {
  if (shown_ == shown) return;
  shown_ = shown;
  GameObject* parent = Parent();
  // A root has no parent to hide it, so true stands in.
  Engine::Current().RefreshVisibility(*this, parent ? parent->visibleInTree() : true);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Engine::Current().AttachComponent(*this, std::move(component));
}

Component* GameObject::AddComponent(const ComponentType& type) {
  if (!type.create) return nullptr;
  auto c = type.create();
  // Taken first, since the move below empties `c`.
  Component* raw = c.get();
  Attach(std::move(c));
  return raw;
}

} // namespace tf
