#pragma once
// The base of Button and Slider: the `interactable` flag and the colour tints of the target
// graphic (normal, pressed while held with the pointer over it, disabled while not interactable).
// A non-interactable control still catches the pointer (nothing below it gets the press) but does
// nothing with it. The tint multiplies the graphic's own colour, so game code may recolour the
// graphic freely.
#include "runtime/core/component.h"
#include "runtime/math/color.h"
#include "runtime/ui/graphic.h"
#include "runtime/ui/pointer_handler.h"

namespace tf {

class Selectable : public Component, public PointerHandler {
public:
  template <class F> static void Fields(F& f) {
    f.Field("interactable", &Selectable::interactable);
    f.Field("targetGraphic", &Selectable::targetGraphic);
    f.Field("normalColor", &Selectable::normalColor);
    f.Field("pressedColor", &Selectable::pressedColor);
    f.Field("disabledColor", &Selectable::disabledColor);
  }

  bool interactable = true;
  /// The graphic that shows the tints; none: the Graphic on the same object.
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  /// Interactable, enabled and shown.
  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
  /// Held by the pointer, which is over it.
  bool isPressed() const { return held_ && over_; }
  /// Held by the pointer, wherever it is.
  bool isHeld() const { return held_; }
  Graphic* graphic() const;
  Color currentTint() const;
  /// Puts the current tint on the graphic (done every frame in LateUpdate and on every change).
  void ApplyTint();

  void OnEnable() override { ApplyTint(); }
  void OnDisable() override;
  void LateUpdate() override { ApplyTint(); }

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerDrag(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnPointerCancel() override;

protected:
  Selectable() = default;
  // What a control does with the pointer, called only while it is interactable.
  virtual void Pressed(const PointerEventData& /*data*/) {}
  virtual void Dragged(const PointerEventData& /*data*/) {}
  virtual void Released(const PointerEventData& /*data*/) {}

private:
  bool held_ = false;
  bool over_ = false;
};

} // namespace tf
