// ValueReader, part 2: references to objects of the file (by path) and to templates, and entries of
// the library and of Assets by name.
#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "runtime/core/game_object.h"
#include "runtime/data/json_file.h"
#include "runtime/data/suggest.h"
#include "runtime/data/value_reader.h"

namespace tf {
namespace {

// For a path that names nothing: which step is missing ("Canvas" has no child "Play"), or the
// nearest path when even the first name is unknown.
std::string PathHint(const std::string& path, const ObjectIndex& objects) {
  // Cuts the path from the right until what is left names an object: with only "Canvas" known,
  // "Canvas/Menu/Play" moves slash from 11 to 6. The test slash > 0 keeps slash - 1 from wrapping
  // on a path that starts with '/'.
  size_t slash = path.rfind('/');
  while (slash != std::string::npos && slash > 0 && objects.At(path.substr(0, slash)).empty()) slash = path.rfind('/', slash - 1);
  if (slash == std::string::npos || slash == 0) return SuggestName(path, objects.Paths());
  std::string parent = path.substr(0, slash);
  // Takes just the one step below the parent: with slash at 6 and the next '/' at 11, 11 - 6 - 1 =
  // 4 characters give "Menu". On a last step find returns npos, and substr stops at the end of the
  // string.
  std::string missing = path.substr(slash + 1, path.find('/', slash + 1) - slash - 1);
  std::vector<std::string> children;
  // Children of "." are listed without a prefix, so there a direct child is a path with no '/' in
  // it, and "." itself has to be left out.
  std::string prefix = parent == "." ? "" : parent + "/";
  for (const std::string& p : objects.Paths())
    if (p.size() > prefix.size() && p.compare(0, prefix.size(), prefix) == 0 && p.find('/', prefix.size()) == std::string::npos && p != ".")
      children.push_back(p.substr(prefix.size()));
  std::string hint = fmt::format("; \"{}\" has no child \"{}\"", parent, missing);
  if (children.empty()) return hint + " (it has none)";
  std::string near = SuggestName(missing, children);
  return hint + near;
}

} // namespace

// `in` must already be a string, since get_ref throws on another type; ResolveObject checks this
// before the call.
GameObject* ValueReader::ResolvePath(const DataValue& in) {
  const std::string& path = in.get_ref<const std::string&>();
  if (!objects_) {
    Problem(fmt::format("expected {{\"template\": NAME}} or null (this file has no objects to refer to by path), got {}",
                        ShortJson(in)));
    return nullptr;
  }
  const std::vector<GameObject*>& found = objects_->At(path);
  if (found.empty()) {
    Problem(fmt::format("expected the path of an object in this file, got {}{}", ShortJson(in), PathHint(path, *objects_)));
    return nullptr;
  }
  // One path can give several objects; taking the first would bind the reference by order alone,
  // so it is a problem instead.
  if (found.size() > 1) {
    Problem(fmt::format("expected a path that names one object, got {}, which names {} objects; give them different names",
                        ShortJson(in), found.size()));
    return nullptr;
  }
  return found.front();
}

GameObject* ValueReader::ResolveObject(const DataValue& in, bool templatesToo) {
  if (in.is_string()) return ResolvePath(in);
  // The size test turns away an object with members beside "template"; it ends at Expected below.
  if (templatesToo && in.is_object() && in.size() == 1 && in.contains("template")) {
    At at(*this, "template");
    const DataValue& name = in["template"];
    if (!name.is_string()) {
      Expected("the name of a template", name);
      return nullptr;
    }
    const std::string& n = name.get_ref<const std::string&>();
    GameObject* found = library_ ? library_->FindTemplate(n) : nullptr;
    if (!found) {
      // A refused name is spelled right, so the message points to the file with the problems
      // instead of suggesting other names. Without a library the name counts as unknown and there
      // is nothing to suggest.
      std::string refused = library_ ? library_->RefusedFile(n) : std::string();
      if (!refused.empty())
        Problem(fmt::format("expected a template without problems, got {}, which is refused (see the problems of {})",
                            ShortJson(name), refused));
      else
        Problem(fmt::format("expected the name of a template, got {}{}", ShortJson(name),
                            SuggestName(n, library_ ? library_->TemplateNames() : std::vector<std::string>{})));
      return nullptr;
    }
    uses_.push_back({true, n, Path()});
    return found;
  }
  Expected(templatesToo ? "the path of an object in this file, {\"template\": NAME} or null" : "the path of an object in this file", in);
  return nullptr;
}

// Null clears `out` and counts as success. On false `out` keeps its old value and the problem is
// already noted.
bool ValueReader::ReadReference(const DataValue& in, const ReferenceKind& kind, ObjectId& out) {
  if (in.is_null()) {
    out = {};
    return true;
  }
  GameObject* object = ResolveObject(in, true);
  if (!object) return false;
  if (kind.wantsObject) {
    out = object->Id();
    return true;
  }
  // With several matching components the first in the object's order wins.
  for (const auto& c : object->components())
    if (kind.matches(*c)) {
      out = c->Id();
      return true;
    }
  Problem(fmt::format("expected an object with {} component, got {}, which has none", WithArticle(kind.typeName()), ShortJson(in)));
  return false;
}

// The library is asked first, so its entry hides one of the same name from kind.find, and only
// library entries go into uses_. The refused check comes last: a name kind.find knows still
// resolves.
std::shared_ptr<const void> ValueReader::FindNamed(std::string_view name, const DataValue& in, const SharedKind& kind) {
  if (library_) {
    if (auto found = library_->FindShared(kind.type, name)) {
      uses_.push_back({false, std::string(name), Path()});
      return found;
    }
  }
  if (auto found = kind.find(name)) return found;
  std::string refused = library_ ? library_->RefusedFile(name) : std::string();
  if (!refused.empty()) {
    Problem(fmt::format("expected {} without problems, got {}, which is refused (see the problems of {})", WithArticle(kind.typeName()),
                        ShortJson(in), refused));
    return nullptr;
  }
  std::vector<std::string> known = kind.names();
  if (library_)
    for (std::string& n : library_->SharedNames(kind.type)) known.push_back(std::move(n));
  // unique drops only neighbouring duplicates, so the merged names are sorted first.
  std::sort(known.begin(), known.end());
  known.erase(std::unique(known.begin(), known.end()), known.end());
  Problem(fmt::format("expected the name of {}, got {}{}", WithArticle(kind.typeName()), ShortJson(in), SuggestName(name, known)));
  return nullptr;
}

bool ValueReader::ReadShared(const DataValue& in, const SharedKind& kind, std::shared_ptr<const void>& out) {
  if (in.is_null()) {
    out = nullptr;
    return true;
  }
  if (!in.is_string()) {
    Expected(fmt::format("the name of {} or null", WithArticle(kind.typeName())), in);
    return false;
  }
  auto found = FindNamed(in.get_ref<const std::string&>(), in, kind);
  if (!found) return false;
  out = std::move(found);
  return true;
}

} // namespace tf
