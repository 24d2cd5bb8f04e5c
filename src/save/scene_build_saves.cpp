/*
 * Registers two engine callbacks that bracket each scene build, the first holding saves and the
 * second releasing them.
 */
#include "save/scene_build_saves.h"

#include "runtime/core/engine.h"
#include "save/save_system.h"

namespace tf {

void HoldSavesWhileScenesBuild(Engine& engine) {
  engine.OnSceneBuilding([](Scene&) { SaveSystem::HoldSaves(); });
  engine.OnSceneLoaded([](Scene&) { SaveSystem::ReleaseSaves(); });
}

} // namespace tf
