#pragma once
// The objects of one data file by path: "/"-separated names from the top of the file ("Canvas/Play"
// in a scene; in a template "." is the root and "Turret/Muzzle" a path below it).
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tf {

class GameObject;

class ObjectIndex {
public:
  void Add(std::string path, GameObject* object) { byPath_[std::move(path)].push_back(object); }
  /// Every object at `path` (siblings may share a name); empty when there is none.
  const std::vector<GameObject*>& At(std::string_view path) const {
    static const std::vector<GameObject*> none;
    auto it = byPath_.find(path);
    return it == byPath_.end() ? none : it->second;
  }
  std::vector<std::string> Paths() const {
    std::vector<std::string> out;
    for (const auto& [path, _] : byPath_) out.push_back(path);
    return out;
  }

private:
  std::map<std::string, std::vector<GameObject*>, std::less<>> byPath_;
};

} // namespace tf
