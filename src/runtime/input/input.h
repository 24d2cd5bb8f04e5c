#pragma once
// Input for game code: the finger (touch or mouse, the first one down wins), the mouse position,
// the back key and other keys, read by polling during a frame:
//
//   if (Input::touchCount() > 0) { Touch t = Input::GetTouch(0); ... t.position ... }
//   if (Input::GetBackKeyDown()) Pause();
//
// Positions are window pixels, y down (viewport.h); Input::ScreenToCanvas gives the UI canvas point,
// the camera gives the world point. Events queued between frames (from the window's event pump or
// from scripted input) are applied at the start of the next frame, in order, one press transition
// per frame (input_state.h), so scripted input and recorded runs behave exactly like a finger.
//
// The state belongs to the current engine: `Input` is an engine system, added on first use.
#include <memory>
#include <vector>

#include "runtime/core/engine_system.h"
#include "runtime/input/input_event.h"
#include "runtime/input/input_state.h"
#include "runtime/input/touch.h"
#include "runtime/input/viewport.h"

union SDL_Event;  // SDL's own declaration is a typedef of this union; the window build includes it

namespace tf {

class SdlInputTranslator;

class Input final : public EngineSystem {
public:
  Input();
  ~Input() override;

  // --- the finger and the mouse ---
  /// 1 while the finger (or left mouse button) is held, and in the frame it is lifted; else 0.
  static int touchCount();
  /// Touch `index` (only 0 exists); another index is logged and gives a default touch.
  static Touch GetTouch(int index);
  /// The last known pointer position, window pixels: the mouse without a button held, the finger
  /// while one is down.
  static Vec2 mousePosition();
  /// Button 0 is the finger / left mouse button; other buttons are never reported.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);

  // --- keys ---
  /// The back key (Escape, or the phone's back button) went down in this frame.
  static bool GetBackKeyDown();
  static bool GetBackKey();
  static bool GetKey(SDL_Scancode key);
  static bool GetKeyDown(SDL_Scancode key);
  static bool GetKeyUp(SDL_Scancode key);

  // --- where the picture is ---
  /// Set by the renderer when the window (or its letterbox) changes. Default: 540 x 1080, no bars.
  static void SetViewport(const Viewport& viewport);
  static const Viewport& viewport();
  /// Window pixel (y down) to UI canvas point (1080 x 2160, y up).
  static Vec2 ScreenToCanvas(Vec2 windowPixel);
  static Vec2 CanvasToScreen(Vec2 canvasPoint);

  // --- feeding input ---
  /// Called by the window build's event pump for every SDL event.
  static void HandleSdlEvent(const SDL_Event& event);
  /// Scripted input (tests, the autoplay bot), window pixels; applied from the next frame on.
  static void InjectPointerDown(Vec2 windowPixel);
  static void InjectPointerMove(Vec2 windowPixel);
  static void InjectPointerUp(Vec2 windowPixel);
  static void InjectPointerCancel();
  static void InjectKeyDown(SDL_Scancode key);
  static void InjectKeyUp(SDL_Scancode key);
  /// Escape down, and up one frame later.
  static void InjectBackKey();
  /// Any event.
  static void InjectEvent(const InputEvent& event);
  /// The events applied at the start of this frame (recording a run).
  static const std::vector<InputEvent>& FrameEvents();

  // --- playing a recorded run back ---
  /// While on, the recorded events (InjectRecordedEvent) are the only input: the window's events
  /// and scripted input (the bot, a tap script) are dropped, so that the bot and a script still
  /// make their decisions as they did when recorded but their taps do not count twice.
  static void SetPlaybackOnly(bool on);
  /// Queues an event of the recording (applied from the next frame on, like any other).
  static void InjectRecordedEvent(const InputEvent& event);

  /// The current engine's input system, added to the engine on first use.
  static Input& Get();
  /// Applies the queued events, once per frame (later calls in the same frame do nothing). Runs
  /// in OnInput; systems that read input in their own OnInput call it first, so system order
  /// does not matter.
  void Refresh();
  const InputState& state() const { return state_; }

  void OnInput() override { Refresh(); }

private:
  InputState state_;
  std::unique_ptr<SdlInputTranslator> sdl_;  // the window's events, made input events
  Viewport viewport_;
  long refreshedFrame_ = -1;
  bool playbackOnly_ = false;
};

} // namespace tf
