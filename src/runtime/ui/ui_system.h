#pragma once
// The UI toolkit's engine system: it lays out every shown canvas, hands the pointer to the
// controls, and records the UI's drawing for the renderer.
//
//   OnInput   applies this frame's input (Input::Refresh) and delivers each pointer event: a press
//             goes to the handler under it (pointer_handler.h), drags and the release go to the
//             handler that took the press. So clicks happen before this frame's FixedUpdate and
//             Update, also while the time scale is 0.
//   OnRender  lays the canvases out again and, when the frame is drawn, records their graphics
//             into the renderer's canvas (CanvasDraw), which draws them over the world at the end
//             of the frame.
//
// Drawing order: canvases by ascending sortingOrder (then the order they were shown), each tree
// depth-first with parents before children and siblings in order; the pointer goes to the last
// drawn target under it. The system is added to the engine by the first Canvas shown.
#include <set>
#include <vector>

#include "runtime/core/engine_system.h"
#include "runtime/core/ref.h"
#include "runtime/input/input_event.h"
#include "runtime/render/canvas_draw.h"
#include "runtime/ui/ui_frame.h"

namespace tf {

class Canvas;
class Component;
class GameObject;

class UiSystem final : public EngineSystem {
public:
  /// The current engine's UI system, added on first use.
  static UiSystem& Get();
  /// The current engine's UI system, or null.
  static UiSystem* Find();

  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);

  /// A shown UI object and its layout (pointers valid during the current frame only).
  struct Element {
    GameObject* object = nullptr;
    UiFrame frame;
  };
  /// Lays out every shown canvas and lists their objects in drawing order.
  const std::vector<Element>& Layout();

  struct Hit {
    GameObject* target = nullptr;  // the topmost raycast target under the point
    Component* handler = nullptr;  // the PointerHandler it leads to, if any
  };
  /// What the pointer would hit at a canvas point (from a fresh layout).
  Hit Raycast(Vec2 canvasPoint);
  /// The same from the last layout, for several points looked up with nothing run in between.
  Hit RaycastLaidOut(Vec2 canvasPoint) const;
  /// The pointer (Input::mousePosition) is over a raycast target of some canvas.
  bool IsPointerOverUi();
  /// The handler holding the current press, or null.
  Component* pressedHandler() const { return pressed_.Get(); }

  /// Records the drawing of every shown canvas into `canvas` (OnRender does so into the renderer's).
  void DrawTo(CanvasDraw& canvas);

  void OnInput() override;
  void OnRender() override;

private:
  void Visit(GameObject& object, const UiFrame& parent);
  void Deliver(const InputEvent& event);

  std::vector<Ref<Canvas>> canvases_;
  std::vector<Element> elements_;
  bool layoutStale_ = true;  // a handler ran since the last layout (it may have changed the UI)
  Ref<Component> pressed_;
  std::set<uint64_t> reportedWithoutRect_;  // objects already logged for lacking a UiRect
};

} // namespace tf
