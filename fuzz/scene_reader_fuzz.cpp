// libFuzzer target for the scene-data reader: any bytes, read as a scene file against the shipped
// templates and records, must either build or be refused with problems in the usual form. An
// input the reader accepts is then played: built again with its objects shown, so that their
// components run, for a few headless frames. A crash, a hang (-timeout), an allocation failure
// (-rss_limit_mb, -malloc_limit_mb) or a sanitizer report, in reading or in playing, is a finding.
#include <stdlib.h>  // mkdtemp

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "levels/level_setup.h"
#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"
#include "runtime/core/paths.h"
#include "runtime/core/scene.h"
#include "runtime/data/json_file.h"
#include "runtime/data/library.h"
#include "runtime/data/scene_file.h"
#include "runtime/data/templates.h"
#include "save/save_system.h"
#include "save/serialization_management.h"
#include "support/build_paths.h"

namespace {

// Frames an accepted input is played for: half a second of game at 60 frames a second, enough
// for every component's start and first updates, spawns and timers that a file sets short.
constexpr int kPlayedFrames = 30;
constexpr float kFrameSeconds = 1.0f / 60.0f;

tf::Engine& FuzzEngine() {
  static tf::Engine* engine = [] {
    tf::Log::SetQuiet(true);
    auto* e = new tf::Engine(tf::EngineConfig{.headless = true, .seed = 1});
    // Played inputs save as a level run does: into a folder of their own, never the user's.
    std::string data = (std::filesystem::temp_directory_path() / "treadfire-fuzz-XXXXXX").string();
    if (::mkdtemp(data.data())) tf::Paths::SetDataDir(data);
    tf::SaveSystem::Initialize(tf::SerializationManagement::dataFile);
    // The sprites templates name, the mixer (no device), physics and the scene loader.
    tf::InstallLevelRuntime(*e, tf::test::SourceDir() / "assets", false);
    tf::CurrentLibrary();  // the shipped templates, loaded once
    return e;
  }();
  return *engine;
}

/// Destroys every object of the active and the persistent scene (what the input built and what
/// its components made), and frees them.
void Clear(tf::Engine& engine) {
  for (tf::Scene* scene : {&engine.activeScene(), &engine.persistentScene()}) {
    const std::vector<tf::GameObject*> roots = scene->roots();
    for (tf::GameObject* root : roots) engine.Destroy(root);
  }
  engine.Frame(0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tf::Engine& engine = FuzzEngine();
  tf::DataProblems problems;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto json = tf::ParseDataText(text, "fuzz.json", problems)) {
    for (tf::GameObject* root : tf::LoadSceneData(*json, "fuzz.json", tf::CurrentLibrary(), problems, false)) engine.Destroy(root);
    engine.Frame(0);  // frees what was destroyed
    if (problems.empty()) {
      tf::LoadSceneData(*json, "fuzz.json", tf::CurrentLibrary(), problems, true);
      for (int frame = 0; frame < kPlayedFrames; ++frame) engine.Frame(kFrameSeconds);
      Clear(engine);
    }
  }
  for (const tf::DataProblem& p : problems) (void)p.Line();  // every message can be formed
  return 0;
}
