// libFuzzer target for the scene-data reader: any bytes, read as a scene file against the shipped
// templates and records, must either build or be refused with problems in the usual form. A
// crash, a hang or a sanitizer report is a finding. Nothing is activated: no game code runs, as
// in the data check.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "levels/level_setup.h"
#include "runtime/audio/audio_library.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/paths.h"
#include "runtime/data/json_file.h"
#include "runtime/data/library.h"
#include "runtime/data/scene_file.h"
#include "runtime/data/templates.h"

namespace {

tf::Engine& FuzzEngine() {
  static tf::Engine* engine = [] {
    tf::Log::SetQuiet(true);
    auto* e = new tf::Engine(tf::EngineConfig{.headless = true, .seed = 1});
    tf::Paths::SetAssetsDir(TREADFIRE_SOURCE_DIR "/assets");
    tf::RegisterLevelArt();  // the sprites templates name
    tf::AudioLibrary::Load(tf::Paths::AssetsDir() / "audio");
    tf::CurrentLibrary();  // the shipped templates, loaded once
    return e;
  }();
  return *engine;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tf::Engine& engine = FuzzEngine();
  tf::DataProblems problems;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto json = tf::ParseDataText(text, "fuzz.json", problems)) {
    for (tf::GameObject* root : tf::LoadSceneData(*json, "fuzz.json", tf::CurrentLibrary(), problems, false)) engine.Destroy(root);
  }
  for (const tf::DataProblem& p : problems) (void)p.Line();  // every message can be formed
  engine.Frame(0);  // frees what was destroyed
  return 0;
}
