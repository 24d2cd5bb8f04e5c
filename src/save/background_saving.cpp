/*
 * Ties the save writer to the engine's life: installing starts it, each frame's end drives it,
 * leaving a level flushes it and destroying the system stops it.
 */
#include "save/background_saving.h"

#include <memory>

#include "runtime/core/engine.h"
#include "runtime/core/engine_system.h"
#include "runtime/core/scene.h"
#include "save/save_system.h"
#include "save/serialization_management.h"

namespace tf {
namespace {

bool IsLevelScene(int buildIndex) { return buildIndex >= SerializationManagement::kFirstLevelScene; }

class BackgroundSaving : public EngineSystem {
public:
  ~BackgroundSaving() override { SaveSystem::StopWriter(); }

  void OnEndOfFrame() override { SaveSystem::AfterFrame(); }

  /// After every scene switch: a level scene that was left has its saves written now.
  void SceneLoaded(const Scene& scene) {
    // inLevel_ still describes the scene being left, so it must be tested before it is
    // overwritten.
    if (inLevel_) SaveSystem::FlushSaves();
    inLevel_ = IsLevelScene(scene.buildIndex());
  }

private:
  // False at first, so the first scene load flushes nothing.
  bool inLevel_ = false;
};

} // namespace

void InstallBackgroundSaving(Engine& engine, std::chrono::milliseconds delayPerWrite) {
#ifdef __EMSCRIPTEN__
  constexpr auto kMode = SaveWriter::Mode::AfterFrame;
#else
  constexpr auto kMode = SaveWriter::Mode::Thread;
#endif
  SaveSystem::StartWriter(kMode, delayPerWrite);
  BackgroundSaving* saving = engine.Add(std::make_unique<BackgroundSaving>());
  // The callback holds a plain pointer, which relies on the engine, as owner, keeping the system
  // while scenes load.
  engine.OnSceneLoaded([saving](Scene& scene) { saving->SceneLoaded(scene); });
}

} // namespace tf
