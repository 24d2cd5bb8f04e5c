#pragma once
// Where the names of a data file lead besides its own objects: templates by name, and the shared
// records and named values (colours, curves) of the assets folder being loaded.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace tf {

class GameObject;

class LibraryScope {
public:
  virtual ~LibraryScope() = default;
  /// The root of template `name` in the engine's template store, or null.
  virtual GameObject* FindTemplate(std::string_view name) const = 0;
  virtual std::vector<std::string> TemplateNames() const = 0;
  /// A record or named value seen as `type` (a record also as each of its registered bases), or null.
  virtual std::shared_ptr<const void> FindShared(std::type_index type, std::string_view name) const = 0;
  virtual std::vector<std::string> SharedNames(std::type_index type) const = 0;
  /// The file of a template or record of this name that was refused; empty when there is none.
  virtual std::string RefusedFile(std::string_view name) const = 0;
};

} // namespace tf
