#pragma once
// dynamic_cast<T*> for components, remembering per dynamic type whether the cast can succeed and
// where T sits in the object.
// A failed dynamic_cast walks the class hierarchy and compares type names; the scene-wide
// searches (FindAll, FindAllInTree) and GetComponent ask it of nearly every component every
// frame, and most of those casts fail. Whether a cast from Component to T succeeds, and the offset
// of the T inside the object when it does, depend only on the object's dynamic type. So every
// component attached to an object carries a small number for its dynamic type (its type slot,
// handed out in order of first sight), and each T keeps a flat table indexed by that number: a
// cast is one load. Types past the table's size, and components never attached, take dynamic_cast.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "runtime/core/component.h"

namespace tf {

namespace component_cast_detail {
/// Slots a table of each T holds; the game has a few hundred component types.
inline constexpr uint32_t kTableSize = 2048;
/// Entries: 0 not yet known, 1 the cast fails, else 2 + 4 * (byte offset of the T in the object).
inline constexpr int32_t kUnknown = 0, kFails = 1;
} // namespace component_cast_detail

/// The type slot of a dynamic type (the same slot for every copy of its type_info); thread-safe.
uint32_t ComponentTypeSlot(const std::type_info& type);

template <typename T> T* ComponentCast(Component* component) {
  if constexpr (std::is_base_of_v<T, Component>) {
    return component;  // Component itself (or one of its bases): every component is one
  } else {
    namespace d = component_cast_detail;
    if (!component) return nullptr;
    const uint32_t slot = component->typeSlot();
    if (slot >= d::kTableSize) return dynamic_cast<T*>(component);
    // Relaxed is enough: every thread that fills an entry writes the same value.
    static std::atomic<int32_t> table[d::kTableSize];
    const int32_t known = table[slot].load(std::memory_order_relaxed);
    if (known == d::kFails) return nullptr;
    char* base = reinterpret_cast<char*>(component);
    if (known != d::kUnknown) return reinterpret_cast<T*>(base + (known - 2) / 4);
    T* cast = dynamic_cast<T*>(component);
    const int32_t entry = cast ? int32_t(2 + 4 * (reinterpret_cast<char*>(cast) - base)) : d::kFails;
    table[slot].store(entry, std::memory_order_relaxed);
    return cast;
  }
}

} // namespace tf
