/*
 * Gives game code its polled input, answered by the Input system of the current engine. Events
 * enter a queue in InputState from two sides, SDL through HandleSdlEvent and scripts through the
 * Inject calls; Refresh applies them once per frame, and the polling calls read the resulting
 * state. During playback only InjectRecordedEvent still reaches the queue. The viewport kept here
 * turns window pixels into canvas points and back, and its window size is used to translate SDL
 * events.
 */
#include "runtime/input/input.h"

#include <memory>

#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/input/sdl_input.h"

namespace tf {

Input::Input() : sdl_(std::make_unique<SdlInputTranslator>()) {}
// Defined here because the header only forward-declares SdlInputTranslator, and unique_ptr needs
// the complete type to delete it.
Input::~Input() = default;

Input& Input::Get() {
  Engine& engine = Engine::Current();
  if (Input* input = engine.Get<Input>()) return *input;
  return *engine.Add(std::make_unique<Input>());
}

void Input::Refresh() {
  long frame = Engine::Current().frameCount();
  // refreshedFrame_ starts at -1, so frame 0 is applied too. A second BeginFrame in one frame
  // would move the state on after some systems had already read it.
  if (frame == refreshedFrame_) return;
  refreshedFrame_ = frame;
  state_.BeginFrame();
}

int Input::touchCount() { return Get().state_.touchCount(); }

Touch Input::GetTouch(int index) {
  const InputState& s = Get().state_;
  if (index != 0 || s.touchCount() == 0) {
    Log::Error("Input::GetTouch({}): there {} {} touch{} in this frame", index, s.touchCount() == 1 ? "is" : "are",
               s.touchCount(), s.touchCount() == 1 ? "" : "es");
    return Touch{};
  }
  return s.touch();
}

Vec2 Input::mousePosition() { return Get().state_.pointerPosition(); }
bool Input::GetMouseButton(int button) { return button == 0 && Get().state_.pointerHeld(); }
bool Input::GetMouseButtonDown(int button) { return button == 0 && Get().state_.pointerWentDown(); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && Get().state_.pointerWentUp(); }

// Either key counts, so pressing one while the other is held reports a new press.
bool Input::GetBackKeyDown() {
  const InputState& s = Get().state_;
  return s.keyWentDown(SDL_SCANCODE_ESCAPE) || s.keyWentDown(SDL_SCANCODE_AC_BACK);
}
bool Input::GetBackKey() {
  const InputState& s = Get().state_;
  return s.keyHeld(SDL_SCANCODE_ESCAPE) || s.keyHeld(SDL_SCANCODE_AC_BACK);
}
bool Input::GetKey(SDL_Scancode key) { return Get().state_.keyHeld(key); }
bool Input::GetKeyDown(SDL_Scancode key) { return Get().state_.keyWentDown(key); }
bool Input::GetKeyUp(SDL_Scancode key) { return Get().state_.keyWentUp(key); }

void Input::SetViewport(const Viewport& viewport) { Get().viewport_ = viewport; }
const Viewport& Input::viewport() { return Get().viewport_; }
Vec2 Input::ScreenToCanvas(Vec2 windowPixel) { return Get().viewport_.WindowToCanvas(windowPixel); }
Vec2 Input::CanvasToScreen(Vec2 canvasPoint) { return Get().viewport_.CanvasToWindow(canvasPoint); }

void Input::HandleSdlEvent(const SDL_Event& event) {
  if (!Engine::TryCurrent()) return;  // no engine yet: nothing to deliver to
  Input& input = Get();
  if (input.playbackOnly_) return;
  input.sdl_->Translate(event, input.viewport_.windowSize, [&](const InputEvent& e) { input.state_.Queue(e); });
}

void Input::InjectEvent(const InputEvent& event) {
  Input& input = Get();
  if (!input.playbackOnly_) input.state_.Queue(event);
}
void Input::SetPlaybackOnly(bool on) { Get().playbackOnly_ = on; }
// Skips the playbackOnly_ test that InjectEvent makes; that is the whole difference between the
// two.
void Input::InjectRecordedEvent(const InputEvent& event) { Get().state_.Queue(event); }
void Input::InjectPointerDown(Vec2 p) { InjectEvent({InputEvent::Kind::PointerDown, p, SDL_SCANCODE_UNKNOWN}); }
void Input::InjectPointerMove(Vec2 p) { InjectEvent({InputEvent::Kind::PointerMove, p, SDL_SCANCODE_UNKNOWN}); }
void Input::InjectPointerUp(Vec2 p) { InjectEvent({InputEvent::Kind::PointerUp, p, SDL_SCANCODE_UNKNOWN}); }
void Input::InjectPointerCancel() { InjectEvent({InputEvent::Kind::PointerCancel, {}, SDL_SCANCODE_UNKNOWN}); }
void Input::InjectKeyDown(SDL_Scancode key) { InjectEvent({InputEvent::Kind::KeyDown, {}, key}); }
void Input::InjectKeyUp(SDL_Scancode key) { InjectEvent({InputEvent::Kind::KeyUp, {}, key}); }
void Input::InjectBackKey() {
  // Both are queued at once; the rule of one press transition per frame makes the release land a
  // frame after the press.
  InjectKeyDown(SDL_SCANCODE_ESCAPE);
  InjectKeyUp(SDL_SCANCODE_ESCAPE);
}
const std::vector<InputEvent>& Input::FrameEvents() { return Get().state_.appliedEvents(); }

} // namespace tf
