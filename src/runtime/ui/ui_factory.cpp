/*
 * Builds ready-made UI object trees from code. Apart from the canvas, each helper creates an
 * object under the given parent, adds a UiRect filled from the placement, then adds the component
 * that gives the object its role; the button and the slider are put together from the smaller
 * helpers. The returned pointer is the component that callers go on to configure, and its object
 * is reached through gameObject(). Some inner sizes are derived from the control's laid-out
 * height, so the parent chain must already have its final size when those helpers run.
 */
#include "runtime/ui/ui_factory.h"

#include "runtime/core/engine.h"
#include "runtime/ui/button.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/slider.h"
#include "runtime/ui/text.h"
#include "runtime/ui/touch_area.h"
#include "runtime/ui/ui_image.h"

namespace tf {

void UiPlacement::ApplyTo(UiRect& rect) const {
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  rect.offset = offset;
  rect.size = size;
  rect.pivot = pivot;
}

GameObject* CreateUiCanvas(std::string name, int sortingOrder) {
  GameObject* o = CreateObject(std::move(name));
  o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  return o;
}

UiRect* CreateUiObject(std::string name, Transform& parent, const UiPlacement& placement) {
  GameObject* o = CreateObject(std::move(name), &parent);
  auto* rect = o->AddComponent<UiRect>();
  placement.ApplyTo(*rect);
  return rect;
}

UiImage* CreateUiImage(std::string name, Transform& parent, Color color, const UiPlacement& placement) {
  auto* image = CreateUiObject(std::move(name), parent, placement)->gameObject().AddComponent<UiImage>();
  image->color = color;
  return image;
}

Text* CreateUiText(std::string name, Transform& parent, std::string text, float fontSize, const UiPlacement& placement) {
  auto* label = CreateUiObject(std::move(name), parent, placement)->gameObject().AddComponent<Text>();
  label->text = std::move(text);
  label->fontSize = fontSize;
  return label;
}

Button* CreateUiButton(std::string name, Transform& parent, std::string label, const UiPlacement& placement,
                       Color color) {
  UiImage* image = CreateUiImage(std::move(name), parent, color, placement);
  auto* button = image->gameObject().AddComponent<Button>();
  button->targetGraphic = image;
  // The font follows the laid-out height rather than placement.size, which under stretched anchors
  // is only the difference from the anchor span. A button 140 units high gets a 63 unit font. It
  // is computed once, so a later resize leaves the font as it is.
  float fontSize = image->gameObject().GetComponent<UiRect>()->frameSize().y * 0.45f;
  CreateUiText("Label", image->transform(), std::move(label), fontSize, UiPlacement::Fill());
  return button;
}

Slider* CreateUiSlider(std::string name, Transform& parent, const UiPlacement& placement, float value, Color fill) {
  UiImage* background = CreateUiImage(std::move(name), parent, Color(0.12f, 0.14f, 0.10f, 0.85f), placement);
  Transform& root = background->transform();
  float height = background->gameObject().GetComponent<UiRect>()->frameSize().y;

  // Both areas are inset by half a handle at the ends, so that the handle stays on the track at 0
  // and 1 and the fill ends under the handle's centre.
  float handleWidth = height * 0.9f;
  UiRect* fillArea = CreateUiObject("Fill Area", root, UiPlacement::Fill());
  // The area is stretched over its parent, so a negative size shrinks it evenly about the centre.
  // With a height of 50 the handle is 45 wide, and the fill area starts 22.5 units in from each
  // end and is 30 high.
  fillArea->size = {-handleWidth, -height * 0.4f};
  UiImage* fillImage = CreateUiImage("Fill", fillArea->transform(), fill, UiPlacement::Fill());

  UiRect* slideArea = CreateUiObject("Handle Slide Area", root, UiPlacement::Fill());
  slideArea->size = {-handleWidth, 0};
  // Anchors (0, 0) to (0, 1) with a size.y of 0 make the handle as tall as the slide area and pin
  // it to the left edge, while its width comes from size.x alone.
  UiImage* handle = CreateUiImage("Handle", slideArea->transform(), Color(0.92f, 0.90f, 0.80f, 1),
                                  UiPlacement{{0, 0}, {0, 1}, {0, 0}, {handleWidth, 0}, {0.5f, 0.5f}});

  auto* slider = background->gameObject().AddComponent<Slider>();
  slider->targetGraphic = handle;
  slider->fillRect = fillImage->gameObject().GetComponent<UiRect>();
  slider->handleRect = handle->gameObject().GetComponent<UiRect>();
  slider->SetValueWithoutNotify(value);
  return slider;
}

TouchArea* CreateUiTouchArea(std::string name, Transform& parent, const UiPlacement& placement) {
  return CreateUiObject(std::move(name), parent, placement)->gameObject().AddComponent<TouchArea>();
}

} // namespace tf
