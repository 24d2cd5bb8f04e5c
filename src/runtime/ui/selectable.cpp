/*
 * Tracks one press with a held flag and an over flag and turns the pair into the graphic's tint. A
 * press sets both, a drag refreshes over, and a release, cancel or disable clears both. Drags and
 * releases count only after an accepted press.
 */
#include "runtime/ui/selectable.h"

#include "runtime/core/game_object.h"

namespace tf {

Graphic* Selectable::graphic() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return gameObject().GetComponent<Graphic>();
}

Color Selectable::currentTint() const {
  if (!interactable) return disabledColor;
  return isPressed() ? pressedColor : normalColor;
}

void Selectable::ApplyTint() {
  if (Graphic* g = graphic()) g->tint = currentTint();
}

void Selectable::OnDisable() {
  held_ = over_ = false;
  if (Graphic* g = graphic()) g->tint = Color::White();
}

void Selectable::OnPointerDown(const PointerEventData& data) {
  if (!IsInteractable()) return;
  held_ = true;
  over_ = true;
  ApplyTint();
  Pressed(data);
}

void Selectable::OnPointerDrag(const PointerEventData& data) {
  if (!held_) return;
  over_ = data.over;
  ApplyTint();
  // Interaction may be switched off mid-press: the hold continues, but the control's hook is
  // skipped.
  if (IsInteractable()) Dragged(data);
}

void Selectable::OnPointerUp(const PointerEventData& data) {
  if (!held_) return;
  held_ = over_ = false;
  ApplyTint();
  if (IsInteractable()) Released(data);
}

void Selectable::OnPointerCancel() {
  held_ = over_ = false;
  ApplyTint();
}

} // namespace tf
