// Data-layer costs. Targets: loading the largest scene file under 20 ms; cloning a 20-object
// template under 20 µs.
//
//   LoadShippedScene       the largest file of assets/scenes (with the shipped library loaded once);
//                          counter "problems" > 0 means names of sprites or clips are not registered
//                          in this program, so the scene is refused after being built and read whole.
//   LoadGeneratedScene/N   a scene of N objects, each with a component of eleven fields and references.
//   CloneTemplate/20       Instantiate of a loaded 20-object template with inner and outer references.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/data/library.h"
#include "runtime/data/scene_file.h"
#include "support/scratch_dir.h"
#include "support/shipped_assets.h"

namespace tf {
namespace {

class BenchPart : public Component {
  TF_COMPONENT(BenchPart)
public:
  template <class F> static void Fields(F& f) {
    f.Field("health", &BenchPart::health);
    f.Field("speed", &BenchPart::speed);
    f.Field("label", &BenchPart::label);
    f.Field("offset", &BenchPart::offset);
    f.Field("tint", &BenchPart::tint);
    f.Field("turn", &BenchPart::turn);
    f.Field("steps", &BenchPart::steps);
    f.Field("root", &BenchPart::root);
    f.Field("parent", &BenchPart::parent);
    f.Field("outer", &BenchPart::outer);
    f.Field("scale", &BenchPart::scale);
  }
  int32_t health = 100;
  float speed = 1;
  std::string label;
  Vec2 offset{};
  Color tint{};
  Quat turn{};
  std::vector<float> steps;
  Ref<GameObject> root;
  Ref<BenchPart> parent;
  Ref<GameObject> outer;
  Curve scale;
};
TF_REGISTER_COMPONENT(BenchPart)

const std::filesystem::path kShipped = test::ShippedAssets();

std::string PartJson(const std::string& root, const std::string& parent, int i) {
  return fmt::format(
      R"({{"BenchPart": {{"health": {}, "speed": 2.5, "label": "part {}", "offset": [1, {}], "tint": "#80ff20",
          "turn": 45, "steps": [0.5, 1, 1.5], "root": "{}", "parent": "{}", "outer": {{"template": "outer"}},
          "scale": [[0, 1], [0.5, 1.2], [1, 1]]}}}})",
      i, i, i, root, parent);
}

// A tree of `count` objects: the root and rows of children, each part referring to the root and its parent.
std::string TemplateJson(int count) {
  std::string children;
  for (int i = 1; i < count; ++i) {
    if (i > 1) children += ",";
    children += fmt::format(R"({{"name": "part{}", "position": [{}, 1], "components": {}}})", i, i, PartJson(".", ".", i));
  }
  return fmt::format(R"({{"tag": "Enemy", "components": {}, "children": [{}]}})", PartJson(".", ".", 0), children);
}

// Groups of ten: a group object and nine children that refer to it.
std::string SceneJson(int count) {
  std::string objects;
  for (int g = 0; g * 10 < count; ++g) {
    std::string root = fmt::format("group{}", g);
    std::string children;
    for (int i = g * 10 + 1; i < std::min(count, g * 10 + 10); ++i) {
      if (!children.empty()) children += ",";
      children += fmt::format(R"({{"name": "item{}", "position": [{}, 0], "components": {}}})", i, i, PartJson(root, root, i));
    }
    if (g) objects += ",";
    objects += fmt::format(R"({{"name": "{}", "components": {}, "children": [{}]}})", root, PartJson(root, root, g * 10), children);
  }
  return R"({"objects": [)" + objects + "]}";
}

/// An assets folder of generated files.
class Folder {
public:
  void Write(const std::string& relative, const std::string& text) const {
    std::filesystem::create_directories((path / relative).parent_path());
    std::ofstream(path / relative) << text;
  }
  const test::ScratchDir scratch{"treadfire-bench-data"};
  const std::filesystem::path path = scratch.path();
};

void LoadScene(benchmark::State& state, const std::filesystem::path& assets, const std::filesystem::path& file) {
  Log::SetQuiet(true);
  Engine engine;
  DataProblems problems;
  auto library = Library::Load(assets, problems);
  size_t sceneProblems = 0;
  for (auto _ : state) {
    DataProblems p;
    auto roots = LoadSceneFile(file, file.generic_string(), *library, p, true);
    sceneProblems = p.size();
    state.PauseTiming();
    for (GameObject* r : roots) engine.Destroy(r);
    engine.Frame(0);
    state.ResumeTiming();
  }
  state.counters["problems"] = double(sceneProblems);
  state.counters["bytes"] = double(std::filesystem::file_size(file));
  Log::SetQuiet(false);
}

void LoadShippedScene(benchmark::State& state) {
  std::filesystem::path largest;
  std::error_code error;
  for (const auto& e : std::filesystem::directory_iterator(kShipped / "scenes", error))
    if (e.path().extension() == ".json" && (largest.empty() || e.file_size() > std::filesystem::file_size(largest))) largest = e.path();
  if (largest.empty()) {
    state.SkipWithError("no scene files in assets/scenes");
    return;
  }
  state.SetLabel(largest.filename().string());
  LoadScene(state, kShipped, largest);
}
BENCHMARK(LoadShippedScene)->Unit(benchmark::kMillisecond);

void LoadGeneratedScene(benchmark::State& state) {
  Folder folder;
  folder.Write("templates/outer.json", "{}");
  folder.Write("scenes/Generated.json", SceneJson(int(state.range(0))));
  LoadScene(state, folder.path, folder.path / "scenes/Generated.json");
}
BENCHMARK(LoadGeneratedScene)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void CloneTemplate(benchmark::State& state) {
  Log::SetQuiet(true);
  Folder folder;
  folder.Write("templates/outer.json", "{}");
  folder.Write("templates/enemy.json", TemplateJson(int(state.range(0))));
  Engine engine;
  DataProblems problems;
  auto library = Library::Load(folder.path, problems);
  GameObject* original = library->FindTemplate("enemy");
  if (!original || !problems.empty()) {
    state.SkipWithError(problems.empty() ? "no template" : problems.front().Line().c_str());
    return;
  }
  std::vector<GameObject*> clones;
  clones.reserve(1000);
  for (auto _ : state) {
    clones.push_back(engine.Instantiate(*original, Vec3{1, 2, 0}));
    if (clones.size() == 1000) {
      state.PauseTiming();
      for (GameObject* c : clones) engine.Destroy(c);
      engine.Frame(0);
      clones.clear();
      state.ResumeTiming();
    }
  }
  state.counters["objects"] = double(state.range(0));
  Log::SetQuiet(false);
}
BENCHMARK(CloneTemplate)->Arg(20)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tf

BENCHMARK_MAIN();
