#pragma once
// dynamic_cast<T*> for components, remembering per dynamic type whether the cast can succeed.
// A failed dynamic_cast walks the class hierarchy and compares type names (a strcmp each, since the
// game's types are shared between libraries); the scene-wide searches (FindAll,
// FindAllInTree) ask it of nearly every component every frame, and nearly all of those
// casts fail. Whether a cast from Component to T succeeds depends only on the object's dynamic
// type, so the answer is kept per type_info (one table per T and thread; a type seen through two
// type_info copies merely gets two entries). Successful casts still go through dynamic_cast.
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "runtime/core/component.h"

namespace tf {

template <typename T> T* ComponentCast(Component* component) {
  if constexpr (std::is_base_of_v<T, Component>) {
    return component;  // Component itself (or one of its bases): every component is one
  } else {
    if (!component) return nullptr;
    thread_local std::unordered_map<const std::type_info*, bool> castable;
    const std::type_info* type = &typeid(*component);
    auto known = castable.find(type);
    if (known != castable.end() && !known->second) return nullptr;
    T* cast = dynamic_cast<T*>(component);
    if (known == castable.end()) castable.emplace(type, cast != nullptr);
    return cast;
  }
}

} // namespace tf
