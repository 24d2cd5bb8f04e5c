#pragma once
// `RefSet<T>`: a set of weak handles that keeps insertion order, so that walking it is the same in
// every run with the same seed (a set ordered by address would not be). Members that have been
// destroyed drop out on their own: they are skipped by `Items()` and `Count()`.
//
//   management->enemies.Add(*this);
//   for (Enemy* e : management->enemies.Items()) e->Die();
#include <algorithm>
#include <cstddef>
#include <vector>

#include "runtime/core/ref.h"

namespace tf {

template <typename T> class RefSet {
public:
  /// Adds `item` unless it is already a member; true when it was added.
  bool Add(T& item) {
    Compact();
    Ref<T> ref(item);
    if (std::find(items_.begin(), items_.end(), ref) != items_.end()) return false;
    items_.push_back(ref);
    return true;
  }
  /// Removes `item`; true when it was a member.
  bool Remove(T& item) {
    Ref<T> ref(item);
    auto it = std::find(items_.begin(), items_.end(), ref);
    if (it == items_.end()) return false;
    items_.erase(it);
    return true;
  }
  bool Contains(const T& item) const {
    Ref<T> ref(const_cast<T&>(item));
    return std::find(items_.begin(), items_.end(), ref) != items_.end();
  }
  /// Live members in insertion order, as a snapshot (safe to change the set while walking it).
  std::vector<T*> Items() const {
    std::vector<T*> out;
    out.reserve(items_.size());
    for (const Ref<T>& r : items_)
      if (T* t = r.Get()) out.push_back(t);
    return out;
  }
  /// Number of live members.
  size_t Count() const {
    size_t n = 0;
    for (const Ref<T>& r : items_)
      if (r) ++n;
    return n;
  }
  void Clear() { items_.clear(); }

private:
  void Compact() {
    std::erase_if(items_, [](const Ref<T>& r) { return !r; });
  }
  std::vector<Ref<T>> items_;
};

} // namespace tf
