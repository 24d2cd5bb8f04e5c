/*
 * Numbers dynamic types 0, 1, 2 and so on by first request, under a lock so threads agree.
 */
#include "runtime/core/component_cast.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace tf {

uint32_t ComponentTypeSlot(const std::type_info& type) {
  static std::mutex mutex;
  static std::unordered_map<std::type_index, uint32_t> slots;
  std::lock_guard lock(mutex);
  return slots.try_emplace(std::type_index(type), uint32_t(slots.size())).first->second;
}

} // namespace tf
