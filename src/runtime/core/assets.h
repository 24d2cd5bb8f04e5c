#pragma once
// Named shared assets and records: sprites, clips, fonts, curves, and the game's shared data
// records (loaded from files). Systems register what they create at start-up; data files refer
// to entries by name; every holder shares the same object (std::shared_ptr<const T>).
//
//   Assets::Add<Sprite>("tank_hull", sprite);
//   std::shared_ptr<const Sprite> s = Assets::Find<Sprite>("tank_hull");   // null if absent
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
    Table()[std::type_index(typeid(T))][std::move(name)] = std::static_pointer_cast<const void>(std::move(asset));
  }
  template <typename T> static std::shared_ptr<const T> Find(std::string_view name) {
    auto& byName = Table()[std::type_index(typeid(T))];
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : std::static_pointer_cast<const T>(it->second);
  }
  /// Every registered name of type T, sorted (for error messages that list what exists).
  template <typename T> static std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (auto& [name, _] : Table()[std::type_index(typeid(T))]) out.push_back(name);
    return out;
  }
  /// The name under which `asset` is registered, or empty (for printing and saving).
  template <typename T> static std::string NameOf(const T* asset) {
    for (auto& [name, a] : Table()[std::type_index(typeid(T))])
      if (a.get() == asset) return name;
    return {};
  }
  static void Clear() { Table().clear(); }

private:
  using ByName = std::map<std::string, std::shared_ptr<const void>, std::less<>>;
  static std::map<std::type_index, ByName>& Table() {
    static std::map<std::type_index, ByName> table;
    return table;
  }
};

} // namespace tf
