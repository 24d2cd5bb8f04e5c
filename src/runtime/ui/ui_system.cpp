/*
 * Flattens the trees of the shown canvases into one list in drawing order, which serves both
 * drawing and pointer lookups. Input events are delivered one by one, with a new layout only when
 * a handler or a canvas change may have altered the UI; rendering lays out afresh. pressed_ ties a
 * press to the moves and the release that follow it. The list holds raw object pointers, so it
 * must be rebuilt once game code has run.
 */
#include "runtime/ui/ui_system.h"

#include <algorithm>
#include <memory>

#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/input/input.h"
#include "runtime/render/render_system.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/graphic.h"
#include "runtime/ui/pointer_handler.h"
#include "runtime/ui/ui_rect.h"
#include "runtime/ui/touch_area.h"
#include "runtime/ui/ui_callbacks.h"

namespace tf {
namespace {

// One enabled component is enough: a Graphic with raycastTarget set, or a TouchArea, which draws
// nothing. Visibility is not tested here because hidden objects never enter elements_.
bool IsRaycastTarget(const GameObject& object) {
  for (const auto& c : object.components()) {
    if (!c->enabled()) continue;
    if (auto* g = ComponentCast<Graphic>(c.get()); g && g->raycastTarget) return true;
    if (ComponentCast<TouchArea>(c.get())) return true;
  }
  return false;
}

// The first enabled PointerHandler on `object` or its parents, up to its root canvas.
Component* HandlerFor(GameObject& object) {
  // A target without a handler of its own passes the press upwards, so pressing an image inside a
  // button reaches the button. The root canvas object is itself searched before the loop stops.
  for (GameObject* o = &object; o; o = o->Parent()) {
    for (const auto& c : o->components())
      if (c->enabled() && ComponentCast<PointerHandler>(c.get())) return c.get();
    if (UiRect::IsRootCanvas(*o)) break;
  }
  return nullptr;
}

// Index in the high 32 bits, generation in the low ones: index 2 with generation 5 gives
// 0x200000005.
uint64_t Key(ObjectId id) { return uint64_t(id.index) << 32 | id.generation; }

} // namespace

UiSystem& UiSystem::Get() {
  Engine& engine = Engine::Current();
  if (UiSystem* ui = engine.Get<UiSystem>()) return *ui;
  return *engine.Add(std::make_unique<UiSystem>());
}

UiSystem* UiSystem::Find() {
  Engine* engine = Engine::TryCurrent();
  return engine ? engine->Get<UiSystem>() : nullptr;
}

void UiSystem::AddCanvas(Canvas& canvas) {
  Ref<Canvas> ref(canvas);
  if (std::find(canvases_.begin(), canvases_.end(), ref) == canvases_.end()) canvases_.push_back(ref);
  layoutStale_ = true;
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
  std::erase(canvases_, Ref<Canvas>(canvas));
  layoutStale_ = true;
}

const std::vector<UiSystem::Element>& UiSystem::Layout() {
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
  std::vector<Canvas*> roots;
  // A nested canvas stays in canvases_ but is no root. Visit reaches it through its parent's tree
  // as an ordinary rectangle, so its sortingOrder has no effect there.
  for (const Ref<Canvas>& c : canvases_)
    if (c->isActiveAndEnabled() && UiRect::IsRootCanvas(c->gameObject())) roots.push_back(c.Get());
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });

  elements_.clear();
  for (Canvas* c : roots) {
    c->KeepAtCanvasCentre();
    // The detached frame is only a placeholder, since Visit gives a root canvas the full canvas
    // frame whatever the parent is.
    Visit(c->gameObject(), UiFrame::Detached());
  }
  layoutStale_ = false;
  return elements_;
}

void UiSystem::Visit(GameObject& object, const UiFrame& parent) {
  // A hidden object takes its whole subtree with it: nothing below is drawn or hit, and this pass
  // leaves the Transforms there as they were.
  if (!object.visibleInTree()) return;
  UiFrame frame;
  if (UiRect::IsRootCanvas(object)) {
    frame = UiFrame::Canvas(true);
  } else if (UiRect* rect = object.GetComponent<UiRect>()) {
    // FrameIn instead of Frame(): the parent's frame is already at hand, so each object costs one
    // step rather than a walk up to the canvas.
    frame = rect->FrameIn(parent);
  } else {
    // insert().second is true only for a key not seen before, which keeps the error from being
    // logged again on every layout.
    if (reportedWithoutRect_.insert(Key(object.Id())).second)
      Log::Error("UI object '{}' has no UiRect: it and its children are not shown", object.name());
    return;
  }
  elements_.push_back({&object, frame});
  for (Transform* child : object.transform().children()) Visit(child->gameObject(), frame);
}

UiSystem::Hit UiSystem::RaycastLaidOut(Vec2 p) const {
  // Walks backwards so that the last drawn target wins. The search ends at that target even if it
  // leads to no handler, so a plain image with raycastTarget set blocks the controls beneath it.
  for (auto it = elements_.rbegin(); it != elements_.rend(); ++it)
    if (IsRaycastTarget(*it->object) && it->frame.Contains(p)) return {it->object, HandlerFor(*it->object)};
  return {};
}

UiSystem::Hit UiSystem::Raycast(Vec2 canvasPoint) {
  Layout();
  return RaycastLaidOut(canvasPoint);
}

bool UiSystem::IsPointerOverUi() { return Raycast(Input::ScreenToCanvas(Input::mousePosition())).target != nullptr; }

void UiSystem::OnInput() {
  Input& input = Input::Get();
  input.Refresh();
  // Game code may have run since the last layout, so the first event that needs a position lays
  // out again.
  layoutStale_ = true;
  for (const InputEvent& e : input.state().appliedEvents()) Deliver(e);
}

void UiSystem::Deliver(const InputEvent& e) {
  using Kind = InputEvent::Kind;
  if (e.kind == Kind::KeyDown || e.kind == Kind::KeyUp) return;
  if (e.kind == Kind::PointerMove && !pressed_) return;  // hovering: nothing to tell

  PointerEventData data;
  data.screenPosition = e.position;
  data.canvasPosition = Input::ScreenToCanvas(e.position);
  if (layoutStale_) Layout();

  if (e.kind == Kind::PointerDown) {
    Hit hit = RaycastLaidOut(data.canvasPosition);
    // Assigned even when null, so a press on empty space forgets an earlier one, and before the
    // callback, so pressedHandler() is already right inside OnPointerDown.
    pressed_ = hit.handler;
    if (!hit.handler) return;
    data.over = true;
    auto* handler = dynamic_cast<PointerHandler*>(hit.handler);
    RunGuarded(*hit.handler, "Pointer press", [&] { handler->OnPointerDown(data); });
    layoutStale_ = true;
    return;
  }

  Component* target = pressed_.Get();
  // The press ends here, before the callback and before the check below, so it is released even
  // when its handler can no longer be told.
  if (e.kind == Kind::PointerUp || e.kind == Kind::PointerCancel) pressed_ = nullptr;
  // A handler hidden, disabled or destroyed during its press hears nothing more of it.
  if (!target || !target->isActiveAndEnabled()) return;
  auto* handler = dynamic_cast<PointerHandler*>(target);
  // Compares handlers, not hit objects: a release over a child image that leads to the same button
  // still counts as over it. A cancel skips the lookup because OnPointerCancel takes no data.
  if (e.kind != Kind::PointerCancel) data.over = RaycastLaidOut(data.canvasPosition).handler == target;
  switch (e.kind) {
  case Kind::PointerMove: RunGuarded(*target, "Pointer drag", [&] { handler->OnPointerDrag(data); }); break;
  case Kind::PointerUp: RunGuarded(*target, "Pointer release", [&] { handler->OnPointerUp(data); }); break;
  case Kind::PointerCancel: RunGuarded(*target, "Pointer cancel", [&] { handler->OnPointerCancel(); }); break;
  default: break;
  }
  layoutStale_ = true;
}

void UiSystem::DrawTo(CanvasDraw& canvas) {
  for (const Element& e : Layout())
    for (const auto& c : e.object->components())
      if (auto* g = ComponentCast<Graphic>(c.get()); g && g->enabled()) g->Draw(canvas, e.frame);
}

void UiSystem::OnRender() {
  // Laid out also when nothing is drawn, so that the Transforms of UI objects follow their layout;
  // the drawing is recorded only for a frame that is drawn (a headless run draws few).
  RenderSystem* renderer = RenderSystem::Current();
  if (renderer && renderer->DrawsThisFrame())
    DrawTo(renderer->canvas());
  else
    Layout();
}

} // namespace tf
