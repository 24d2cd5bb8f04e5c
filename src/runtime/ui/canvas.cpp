/*
 * Enters a canvas in the UI system while it is enabled, and moves a root canvas's object to the
 * canvas centre.
 */
#include "runtime/ui/canvas.h"

#include "runtime/core/game_object.h"
#include "runtime/input/viewport.h"
#include "runtime/ui/ui_rect.h"
#include "runtime/ui/ui_system.h"

namespace tf {

TF_REGISTER_COMPONENT(Canvas)

void Canvas::OnEnable() {
  UiSystem::Get().AddCanvas(*this);
  if (UiRect::IsRootCanvas(gameObject())) KeepAtCanvasCentre();
}

void Canvas::KeepAtCanvasCentre() {
  Transform& t = transform();
  // Half of 1080 x 2160 gives (540, 1080); z keeps its value.
  Vec3 centre(kCanvasSize * 0.5f, t.position().z);
  if (t.position() != centre) t.SetPosition(centre);
}
void Canvas::OnDisable() {
  if (UiSystem* ui = UiSystem::Find()) ui->RemoveCanvas(*this);
}

} // namespace tf
