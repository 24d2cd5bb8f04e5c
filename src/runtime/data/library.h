#pragma once
// Everything an assets folder defines besides its scenes, loaded together so that its files may
// refer to each other in any direction:
//   colors.json, curves.json      named colours and curves ({"olive": "#6b8e23", …})
//   records/**/<name>.json        shared records ({"type": "BossMovement", "fields": {…}})
//   templates/**/<name>.json      templates: one object tree each, built in the engine's template store
// A file with a problem is refused (left out), and so is every file that refers to a refused one;
// the others load. Names are file names without ".json" and must be unique within their folder.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "runtime/core/field_reader.h"
#include "runtime/data/library_scope.h"
#include "runtime/data/problem.h"

namespace tf {

class GameObject;
struct Color;
class Curve;

class Library final : public LibraryScope {
public:
  ~Library() override;

  /// Loads the library of `assetsDir` (templates go to Engine::Current()'s template store). Every
  /// problem is added to `problems`; a missing folder or file is simply empty.
  static std::unique_ptr<Library> Load(const std::filesystem::path& assetsDir, DataProblems& problems);

  /// Registers the records, colours and curves in Assets under their names (records also under
  /// their registered bases), so that code and later files find the same shared objects.
  void Publish() const;

  /// Number of files read (for the data check's summary).
  size_t fileCount() const { return fileCount_; }

  // LibraryScope
  GameObject* FindTemplate(std::string_view name) const override;
  std::vector<std::string> TemplateNames() const override;
  std::shared_ptr<const void> FindShared(std::type_index type, std::string_view name) const override;
  std::vector<std::string> SharedNames(std::type_index type) const override;
  std::string RefusedFile(std::string_view name) const override;

private:
  struct Unit;
  struct SharedEntry {
    std::shared_ptr<const void> value;
    Unit* unit = nullptr;  // the record's file; null for named values
  };

  Library();
  void LoadNamedValues(const std::filesystem::path& file, DataProblems& problems);
  /// A unit for the file at `path`, its JSON not read yet (Load reads the files side by side).
  Unit& AddUnit(const std::filesystem::path& path, bool isTemplate);
  void PrepareRecord(Unit& unit);
  void PrepareTemplate(Unit& unit);
  void RefuseCycles();
  void RefuseDependents();
  void DropRefused();

  std::vector<std::unique_ptr<Unit>> units_;
  std::map<std::string, Unit*, std::less<>> templates_;
  std::map<std::string, Unit*, std::less<>> records_;
  std::map<std::type_index, std::map<std::string, SharedEntry, std::less<>>> shared_;
  std::map<std::string, std::shared_ptr<const Color>, std::less<>> colors_;
  std::map<std::string, std::shared_ptr<const Curve>, std::less<>> curves_;
  std::map<std::string, std::string, std::less<>> refused_;  // name -> file
  size_t fileCount_ = 0;
};

} // namespace tf
