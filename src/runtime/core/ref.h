#pragma once
// `Ref<T>`: a typed weak handle to a game object or component. It turns null once its target is
// destroyed (at the end of the frame of the `Destroy` call), also when the slot has been reused.
//
//   Ref<Enemy> target = enemy;
//   if (target) target->TakeAim();   // safe on any later frame
//
// Copying a Ref copies the handle, never the target. When an object tree is cloned, Refs that point
// inside the tree are remapped to the copy (see `Instantiate`).
#include <cstddef>
#include <type_traits>

#include "runtime/core/object.h"

namespace tf {

template <typename T> class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : id_(target ? static_cast<const Object*>(target)->Id() : ObjectId{}) {}
  Ref(T& target) : id_(static_cast<const Object&>(target).Id()) {}
  template <typename U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  /// The target, or null when it is gone.
  T* Get() const { return static_cast<T*>(Object::Resolve(id_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return id_ == o.id_; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

  ObjectId Id() const { return id_; }
  static Ref FromId(ObjectId id) { Ref r; r.id_ = id; return r; }

  /// The target as a U (dynamic cast), or null.
  template <typename U> U* As() const { return dynamic_cast<U*>(Get()); }

private:
  ObjectId id_;
};

} // namespace tf
