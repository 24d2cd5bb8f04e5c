#pragma once
// Named shared assets and records: sprites, clips, fonts, curves, and the game's shared data
// records (loaded from files). Systems register what they create at start-up; data files refer
// to entries by name; every holder shares the same object (std::shared_ptr<const T>).
//
//   Assets::Add<SpriteImage>("tank_hull", sprite);
//   std::shared_ptr<const SpriteImage> s = Assets::Find<SpriteImage>("tank_hull");   // null if absent
//
// Costly assets that not every run needs (large pictures) can be registered with a maker that
// runs on the first Find: Assets::AddLazy<SpriteImage>("ground_desert", [] { return MakeDesert(); }).
// Once no holder but the table is left (the scenes that used it are gone), ReleaseUnusedLazy drops
// it, and the next Find makes it again: memory follows the scenes loaded, not every scene seen.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace tf {

class Assets {
public:
  template <typename T> static void Add(std::string name, std::shared_ptr<const T> asset) {
    Table()[std::type_index(typeid(T))][std::move(name)] = Entry{std::static_pointer_cast<const void>(std::move(asset)), {}, false};
  }
  /// Registers `name` now and makes it on the first Find (once until released; a null result
  /// stays absent).
  template <typename T> static void AddLazy(std::string name, std::function<std::shared_ptr<const T>()> make) {
    Table()[std::type_index(typeid(T))][std::move(name)] =
        Entry{nullptr, [make = std::move(make)]() -> std::shared_ptr<const void> { return make(); }, false};
  }
  template <typename T> static std::shared_ptr<const T> Find(std::string_view name) {
    auto& byName = Table()[std::type_index(typeid(T))];
    auto it = byName.find(name);
    if (it == byName.end()) return nullptr;
    Entry& e = it->second;
    if (e.make && !e.made) {
      e.made = true;
      e.value = e.make();
    }
    return std::static_pointer_cast<const T>(e.value);
  }
  /// Drops every lazily made asset of type T that nothing but the table holds (`released` sees
  /// each first); the next Find makes it again. Returns how many were dropped.
  template <typename T> static size_t ReleaseUnusedLazy(const std::function<void(const T&)>& released = {}) {
    size_t count = 0;
    for (auto& [name, e] : Table()[std::type_index(typeid(T))]) {
      if (!e.make || !e.made || !e.value || e.value.use_count() != 1) continue;
      if (released) released(*std::static_pointer_cast<const T>(e.value));
      e.value.reset();
      e.made = false;
      ++count;
    }
    return count;
  }
  /// Calls `visit` with every asset of type T that is made, and whether only the table holds it.
  template <typename T> static void ForEach(const std::function<void(const T& asset, bool onlyHere)>& visit) {
    for (auto& [name, e] : Table()[std::type_index(typeid(T))])
      if (e.value) visit(*std::static_pointer_cast<const T>(e.value), e.value.use_count() == 1);
  }
  /// Every registered name of type T, sorted (for error messages that list what exists).
  template <typename T> static std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (auto& [name, _] : Table()[std::type_index(typeid(T))]) out.push_back(name);
    return out;
  }
  /// The name under which `asset` is registered, or empty (for printing and saving).
  template <typename T> static std::string NameOf(const T* asset) {
    for (auto& [name, e] : Table()[std::type_index(typeid(T))])
      if (e.value.get() == asset) return name;
    return {};
  }
  static void Clear() { Table().clear(); }

private:
  struct Entry {
    std::shared_ptr<const void> value;
    std::function<std::shared_ptr<const void>()> make;  // a lazy asset's maker
    bool made = false;  // a lazy asset: `make` ran since it was registered or released
  };
  using ByName = std::map<std::string, Entry, std::less<>>;
  static std::map<std::type_index, ByName>& Table() {
    static std::map<std::type_index, ByName> table;
    return table;
  }
};

} // namespace tf
