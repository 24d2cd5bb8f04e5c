// The real assets folder: a misspelt field put into any component (or record) of any shipped file is
// refused with a line that names the file and the field; every shipped template clones equal.
#include <fstream>
#include <set>
#include <sstream>

#include "clone_support.h"
#include "data_test_support.h"
#include "runtime/data/data_check.h"
#include "runtime/data/json_file.h"
#include "support/shipped_assets.h"

namespace tf::test {
namespace {

struct Misspelling {
  std::string file;     // relative to the assets folder
  std::string pointer;  // JSON pointer of the component (or the record's "fields")
  std::string type;
  std::string field;    // the misspelt name put in
};

// A name the type does not declare, made from its first field when it has one ("speed" -> "speedd").
std::string MisspeltField(const std::vector<std::string>& declared, const DataValue& present) {
  std::string name = declared.empty() ? "misspeltField" : declared.front() + declared.front().back();
  while (std::find(declared.begin(), declared.end(), name) != declared.end() || present.contains(name)) name += "x";
  return name;
}

std::vector<std::string> FieldNames(const ComponentType& type) {
  std::vector<std::string> out;
  for (const FieldInfo& f : type.fields) out.push_back(f.name);
  return out;
}

// Puts a misspelt field into every component of `object` (at `pointer`) and its children.
void MisspellObject(DataValue& object, const std::string& pointer, const std::string& file, std::vector<Misspelling>& out) {
  if (!object.is_object()) return;
  if (object.contains("components") && object["components"].is_object()) {
    for (auto& [key, fields] : object["components"].items()) {
      const ComponentType* type = ComponentRegistry::Find(key.substr(0, key.find('#')));
      if (!type || !fields.is_object()) continue;  // already a problem of its own
      std::string field = MisspeltField(FieldNames(*type), fields);
      fields[field] = 0;
      out.push_back({file, pointer + "/components/" + JsonPointerSegment(key), type->name, field});
    }
  }
  if (object.contains("children") && object["children"].is_array())
    for (size_t i = 0; i < object["children"].size(); ++i)
      MisspellObject(object["children"][i], pointer + "/children/" + std::to_string(i), file, out);
}

class ShippedAssetsTest : public DataTest {
protected:
  ShippedAssetsTest() {
    std::filesystem::remove_all(dir);
    std::filesystem::copy(ShippedAssets(), dir, std::filesystem::copy_options::recursive);
  }

  std::vector<std::filesystem::path> Files(const std::string& folder) {
    std::vector<std::filesystem::path> out;
    if (!std::filesystem::is_directory(dir / folder)) return out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir / folder))
      if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path());
    return out;
  }
};

TEST_F(ShippedAssetsTest, AMisspeltFieldInAnyComponentOfAnyShippedFileIsRefusedByName) {
  std::vector<Misspelling> misspellings;
  for (const char* folder : {"scenes", "templates", "records"}) {
    for (const auto& path : Files(folder)) {
      DataProblems ignored;
      std::string relative = std::filesystem::relative(path, dir).generic_string();
      auto json = ReadDataFile(path, relative, ignored);
      if (!json || !json->is_object()) continue;
      if (std::string(folder) == "scenes" && json->contains("objects") && (*json)["objects"].is_array()) {
        for (size_t i = 0; i < (*json)["objects"].size(); ++i)
          MisspellObject((*json)["objects"][i], "/objects/" + std::to_string(i), relative, misspellings);
      } else if (std::string(folder) == "templates") {
        MisspellObject(*json, "", relative, misspellings);
      } else if (std::string(folder) == "records" && json->contains("type") && (*json)["type"].is_string()) {
        const RecordKind* kind = RecordRegistry::Find((*json)["type"].get<std::string>());
        if (!kind) continue;
        std::vector<std::string> declared;
        for (const RecordField& f : kind->type->fields) declared.push_back(f.name);
        DataValue& fields = (*json)["fields"];
        if (fields.is_null()) fields = DataValue::object();
        std::string field = MisspeltField(declared, fields);
        fields[field] = 0;
        misspellings.push_back({relative, "/fields", kind->type->name, field});
      }
      std::ofstream(path, std::ios::binary) << json->dump(1);
    }
  }
  ASSERT_FALSE(misspellings.empty()) << "the shipped files should have at least one component";

  // One check reports every problem of every file, so all the misspellings are checked at once.
  std::ostringstream out;
  EXPECT_EQ(RunDataCheck(dir, out), 1);
  std::set<std::string> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) lines.insert(line);
  for (const Misspelling& m : misspellings) {
    std::string expected = File(m.file) + ": " + m.pointer + "/" + m.field + ": expected a field of " + m.type + ", got \"" + m.field + "\"";
    bool found = false;
    for (const std::string& line : lines) found = found || line.rfind(expected, 0) == 0;
    EXPECT_TRUE(found) << expected << "\n--- the check said:\n" << out.str();
  }
}

TEST_F(ShippedAssetsTest, TheSampleFilesPassTheCheck) {
  // Only the placeholders this module ships; game content (every scene) is checked by
  // `treadfire --check-data`, which registers the real sprites and clips.
  std::filesystem::remove_all(dir);
  for (const char* file : {"templates/sample_marker.json", "colors.json", "curves.json"}) {
    std::filesystem::create_directories((dir / file).parent_path());
    std::filesystem::copy_file(ShippedAssets() / file, dir / file);
  }
  int code = -1;
  std::vector<std::string> lines = CheckLines(&code);
  EXPECT_TRUE(lines.empty()) << Joined(lines);
  EXPECT_EQ(code, 0);
}

TEST_F(ShippedAssetsTest, EveryShippedTemplateClonesEqual) {
  std::vector<std::string> lines;
  auto library = LoadLibrary(lines);  // sprites and clips are not registered here: their templates are left out
  // Clones go under a hidden parent, so that no game code runs.
  GameObject* hidden = engine.CreateObject("hidden");
  hidden->SetShown(false);
  for (const std::string& name : library->TemplateNames()) {
    SCOPED_TRACE(name);
    GameObject* original = library->FindTemplate(name);
    GameObject* clone = Instantiate(*original, &hidden->transform());
    ASSERT_FALSE(clone->visibleInTree());
    nlohmann::json a = DescribeWithTreeRefs(*original);
    nlohmann::json b = DescribeWithTreeRefs(*clone);
    b["name"] = a["name"];
    EXPECT_EQ(a, b);
    Destroy(clone);
  }
}

} // namespace
} // namespace tf::test
