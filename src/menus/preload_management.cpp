/*
 * Schedules one delayed scene load on creation; the callback captures nothing, so it reads no
 * component state.
 */
#include "menus/preload_management.h"

#include "runtime/core/engine.h"

namespace tf {

TF_REGISTER_COMPONENT(PreloadManagement)

void PreloadManagement::OnCreate() {
  Engine::Current().Invoke(this, duration, [] { SceneManager::LoadScene("gdbr"); });
}

void PreloadManagement::Quit() { SceneManager::Quit(); }

} // namespace tf
