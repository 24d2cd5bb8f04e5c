#pragma once
// Building UI from code (development scenes, tests, dialogs made at run time). Scene files build
// the same trees from data; these make the usual shapes in one call each:
//
//   GameObject* canvas = CreateUiCanvas("HUD");
//   Text* score = CreateUiText("Score", canvas->transform(), "0", 64, UiPlacement::At({0.5f, 1}, {0, -80}, {600, 100}));
//   Button* pause = CreateUiButton("Pause", canvas->transform(), "II", UiPlacement::At({1, 1}, {-90, -90}, {140, 140}));
//   pause->onClick = ComponentCall{controller, "Pause"};
//
// Every object made here is active, in the active scene (under `parent`), with a UiRect.
#include <string>

#include "runtime/core/game_object.h"
#include "runtime/math/color.h"
#include "runtime/ui/ui_rect.h"

namespace tf {

class Button;
class Slider;
class Text;
class TouchArea;
class UiImage;

/// Where a new UI object goes: the UiRect values (canvas units, ui_rect.h).
struct UiPlacement {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 offset{0, 0};
  Vec2 size{100, 100};
  Vec2 pivot{0.5f, 0.5f};

  /// Pinned to one anchor point, `position` from it, `size` large.
  static UiPlacement At(Vec2 anchor, Vec2 position, Vec2 size) { return {anchor, anchor, position, size, {0.5f, 0.5f}}; }
  /// Filling the parent, less `inset` on every side.
  static UiPlacement Fill(float inset = 0) { return {{0, 0}, {1, 1}, {0, 0}, {-2 * inset, -2 * inset}, {0.5f, 0.5f}}; }
  void ApplyTo(UiRect& rt) const;
};

/// A root canvas object.
GameObject* CreateUiCanvas(std::string name, int sortingOrder = 0);
/// An empty UI object (a group or a panel) with a UiRect.
UiRect* CreateUiObject(std::string name, Transform& parent, const UiPlacement& placement);
UiImage* CreateUiImage(std::string name, Transform& parent, Color color, const UiPlacement& placement);
/// A label; by default centred in its rectangle.
Text* CreateUiText(std::string name, Transform& parent, std::string text, float fontSize, const UiPlacement& placement);
/// A button: an image of `color` with a centred label child named "Label".
Button* CreateUiButton(std::string name, Transform& parent, std::string label, const UiPlacement& placement,
                       Color color = Color(0.30f, 0.42f, 0.20f, 1));
/// A horizontal slider: a background image, a "Fill Area" with the "Fill", and a "Handle Slide
/// Area" with the "Handle", value 0 to 1.
Slider* CreateUiSlider(std::string name, Transform& parent, const UiPlacement& placement, float value = 0,
                       Color fill = Color(0.45f, 0.62f, 0.25f, 1));
TouchArea* CreateUiTouchArea(std::string name, Transform& parent, const UiPlacement& placement);

} // namespace tf
