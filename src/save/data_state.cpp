#include "save/data_state.h"

#include <algorithm>

namespace tf {

namespace {
// .NET's largest array length; a list never grows past it.
constexpr int64_t kMaxListCapacity = 0x7FFFFFC7;
} // namespace

DataState::DataState(std::vector<SaveData> items, int32_t capacity, int32_t version)
    : items_(std::move(items)), capacity_(std::max(capacity, int32_t(items_.size()))), version_(version) {}

void DataState::AddItem(SaveData item) {
  if (int64_t(items_.size()) == capacity_) {
    int64_t grown = capacity_ == 0 ? 4 : int64_t(capacity_) * 2;
    grown = std::max(std::min(grown, kMaxListCapacity), int64_t(items_.size()) + 1);
    capacity_ = int32_t(grown);
  }
  items_.push_back(std::move(item));
  // .NET increments without overflow checks: the count wraps like a 32-bit register.
  version_ = int32_t(uint32_t(version_) + 1u);
}

SaveData* DataState::Find(std::string_view key) {
  for (SaveData& item : items_)
    if (item.Key && *item.Key == key) return &item;
  return nullptr;
}

const SaveData* DataState::Find(std::string_view key) const { return const_cast<DataState*>(this)->Find(key); }

void DataState::Put(std::string_view key, std::string storedValue) {
  if (SaveData* item = Find(key)) {
    item->Value = std::move(storedValue);
    return;
  }
  AddItem(SaveData(std::string(key), std::move(storedValue)));
}

} // namespace tf
