// The engine's scenes: loading by name or build index, the switch at the end of the frame.
#include "runtime/core/engine.h"
#include "runtime/core/guarded_call.h"
#include "runtime/core/log.h"
#include "runtime/core/scene_table.h"

namespace tf {

// ---------------------------------------------------------------- scenes

bool Engine::LoadScene(std::string_view name) {
  const SceneTable::Entry* e = SceneTable::Find(name);
  if (!e) {
    Log::Error("LoadScene: there is no scene named '{}'; the scenes are {}", name, SceneTable::NamesList());
    return false;
  }
  // Only a request: a second load before the switch replaces the first, while a failed lookup
  // leaves an earlier request in place.
  pendingScene_ = {e->name, e->buildIndex};
  return true;
}

bool Engine::LoadScene(int buildIndex) {
  const SceneTable::Entry* e = SceneTable::Find(buildIndex);
  if (!e) {
    Log::Error("LoadScene: there is no scene with build index {}; the scenes are {}", buildIndex, SceneTable::NamesList());
    return false;
  }
  pendingScene_ = {e->name, e->buildIndex};
  return true;
}

bool Engine::LoadSceneNow(std::string_view name) {
  if (!LoadScene(name)) return false;
  // Switches at once, so objects of the old scene, possibly the caller's own, are freed before
  // this returns.
  SwitchScene();
  return true;
}

void Engine::SwitchScene() {
  if (!pendingScene_) return;
  auto [name, index] = *pendingScene_;
  // Cleared before any callback runs, so a LoadScene made during teardown or building is kept for
  // the next switch.
  pendingScene_.reset();
  // The old scene stays alive until this function ends, because its objects still use its roots_
  // while they are destroyed.
  std::unique_ptr<Scene> old = std::move(active_);
  active_ = std::make_unique<Scene>(name, index, true);
  std::vector<GameObject*> roots = old->roots();
  for (GameObject* r : roots) DestroyNow(r);
  FlushDestruction();
  // Objects created while the old scene was torn down went to the new one (active_), as intended.
  BuildScene(name, index);
}

void Engine::BuildScene(const std::string& name, int) {
  // The size is read on each turn, so a subscriber added by another one also runs in this pass.
  for (size_t i = 0; i < sceneBuilding_.size(); ++i)
    CallGuarded(nullptr, "A scene-building subscriber of '" + name + "'", [&] { sceneBuilding_[i](*active_); });
  const SceneTable::Entry* e = SceneTable::Find(name);
  // Runs after the building subscribers and before the loaded ones, which therefore see the
  // finished contents.
  if (e) CallGuarded(nullptr, "Building scene '" + name + "'", [&] { SceneTable::Build(*e, *active_); });
  Log::Info("Scene \"{}\" loaded", name);
  for (size_t i = 0; i < sceneLoaded_.size(); ++i)
    CallGuarded(nullptr, "A scene-loaded subscriber of '" + name + "'", [&] { sceneLoaded_[i](*active_); });
}

} // namespace tf
