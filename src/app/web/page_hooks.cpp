// Read-outs and actions for scripts on the page (the browser test, a developer's console): what
// scene is on, where an object is on the canvas, the save store's values.
#include <emscripten.h>

#include <string>

#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/core/transform.h"
#include "runtime/input/input.h"
#include "runtime/render/camera.h"
#include "runtime/ui/ui_rect.h"
#include "runtime/ui/text.h"
#include "runtime/services/connectivity.h"
#include "runtime/services/platform_services.h"
#include "save/save_system.h"

namespace {
// Returned texts stay valid until the next call of the same hook.
const char* Keep(std::string& slot, std::string text) {
  slot = std::move(text);
  return slot.c_str();
}
} // namespace

extern "C" {

/// The active scene's name ("" before the engine runs).
EMSCRIPTEN_KEEPALIVE const char* tf_web_active_scene() {
  static std::string slot;
  tf::Engine* engine = tf::Engine::TryCurrent();
  return Keep(slot, engine ? engine->activeScene().name() : "");
}

/// Frames run so far.
EMSCRIPTEN_KEEPALIVE int tf_web_frame_count() {
  tf::Engine* engine = tf::Engine::TryCurrent();
  return engine ? int(engine->frameCount()) : 0;
}

/// Where the active object named `name` (or else the first one tagged `name`) is, in canvas CSS
/// pixels from the top-left corner, as "x,y": a UI object's pivot, or a world object's position
/// through the main camera. "" when there is no such active object.
EMSCRIPTEN_KEEPALIVE const char* tf_web_object_position(const char* name) {
  static std::string slot;
  tf::Engine* engine = tf::Engine::TryCurrent();
  if (!engine || !name) return Keep(slot, "");
  tf::GameObject* object = engine->FindObject(name);
  if (!object || !object->visibleInTree()) {
    object = nullptr;
    for (tf::Transform* t : engine->FindAll<tf::Transform>())
      if (t->gameObject().tag() == name) {
        object = &t->gameObject();
        break;
      }
  }
  if (!object) return Keep(slot, "");
  tf::Vec2 at;
  if (auto* rect = object->GetComponent<tf::UiRect>()) {
    at = tf::Input::CanvasToScreen(rect->canvasPosition());
  } else if (tf::Camera* camera = tf::Camera::main()) {
    tf::Vec3 p = camera->WorldToScreenPoint(object->transform().position());
    at = {p.x, p.y};
  } else {
    return Keep(slot, "");
  }
  return Keep(slot, std::to_string(at.x) + "," + std::to_string(at.y));
}

/// The text the active object named `name` shows (its own Text, or else its first child's), or
/// "" when there is no such object or it shows no text.
EMSCRIPTEN_KEEPALIVE const char* tf_web_object_text(const char* name) {
  static std::string slot;
  tf::Engine* engine = tf::Engine::TryCurrent();
  tf::GameObject* object = engine && name ? engine->FindObject(name) : nullptr;
  if (!object || !object->visibleInTree()) return Keep(slot, "");
  tf::Text* text = object->FindInTree<tf::Text>();
  return Keep(slot, text ? text->text : "");
}

/// The save store's value for `key` (unscrambled), or "" when absent.
EMSCRIPTEN_KEEPALIVE const char* tf_web_save_get(const char* key) {
  static std::string slot;
  return Keep(slot, tf::SaveSystem::GetString(key ? key : ""));
}

/// Stores `value` under `key` and saves (which also flushes the store to the page's storage).
EMSCRIPTEN_KEEPALIVE void tf_web_save_set(const char* key, const char* value) {
  if (!key || !value) return;
  tf::SaveSystem::SetString(key, value);
  tf::SaveSystem::SaveNow();  // written before the call returns, as the page expects
}

/// Runs the game's connectivity check of `address` with a limit of `timeoutSeconds`; the answer
/// ("online" or "offline") is pushed onto the page's `Module.treadfireConnectivity` list when the
/// game receives it.
EMSCRIPTEN_KEEPALIVE void tf_web_check_connectivity(const char* address, double timeoutSeconds) {
  tf::PlatformServices::Get().connectivity().Check(address ? address : "", timeoutSeconds, [](bool online) {
    EM_ASM((Module.treadfireConnectivity = Module.treadfireConnectivity || []).push($0 ? 'online' : 'offline'), online);
  });
}

} // extern "C"
