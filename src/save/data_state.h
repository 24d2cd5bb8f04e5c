#pragma once
// The whole save store: the pairs in order of first insertion. It also keeps the two numbers the
// .NET list records in the file besides its pairs (the length of its backing array and its
// modification count), so that a store is written back exactly as .NET would write it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "save/save_data.h"

namespace tf {

class DataState {
public:
  DataState() = default;
  /// A store as read from a file: `capacity` (at least items.size()) and `version` as recorded.
  DataState(std::vector<SaveData> items, int32_t capacity, int32_t version);

  const std::vector<SaveData>& items() const { return items_; }
  /// Appends a pair, growing the backing array the way .NET's List<T> does (4, then doubling).
  void AddItem(SaveData item);

  /// The first pair whose key equals `key` (case-sensitive), or null. Null keys match nothing.
  SaveData* Find(std::string_view key);
  const SaveData* Find(std::string_view key) const;
  /// Sets the stored (already scrambled) value of the first pair with this key, or appends a new
  /// pair when there is none, so a key keeps the position of its first insertion.
  void Put(std::string_view key, std::string storedValue);

  int32_t listCapacity() const { return capacity_; }
  int32_t listVersion() const { return version_; }

  bool operator==(const DataState&) const = default;

private:
  std::vector<SaveData> items_;
  int32_t capacity_ = 0;
  int32_t version_ = 0;
};

} // namespace tf
