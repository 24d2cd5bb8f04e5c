/*
 * Builds the sandbox's widgets and reacts to them. The builder creates the controller first, binds
 * the widgets' events to its methods by name, and finally hands it references to the labels,
 * swatch and slider. From then on an event calls the controller, which writes the new state into
 * those widgets. Each handler checks its references, so a widget that is gone is skipped.
 */
#include "dev/sandbox_ui.h"

#include <cmath>

#include <fmt/format.h>

#include "runtime/core/engine.h"
#include "runtime/core/scene_table.h"
#include "runtime/ui/ui.h"

namespace tf {

TF_REGISTER_COMPONENT(SandboxUiController)

namespace {

constexpr Color kPanel(0.06f, 0.08f, 0.05f, 0.78f);
constexpr Color kInk(0.96f, 0.94f, 0.80f, 1);
constexpr Color kDim(0.72f, 0.80f, 0.58f, 1);
// The two ends of the swatch's blend: slider value 0 gives the first colour, 1 the second, and the
// initial 0.5 the midpoint.
constexpr Color kSwatchLow(0.33f, 0.42f, 0.18f, 1);   // olive
constexpr Color kSwatchHigh(0.98f, 0.62f, 0.12f, 1);  // signal orange

void BuildSandboxUi(Scene&) {
  GameObject* canvas = CreateUiCanvas("Sandbox UI");
  auto* controller = canvas->AddComponent<SandboxUiController>();
  Transform& root = canvas->transform();

  // The field above the widgets relays presses, as a level's play area does.
  TouchArea* field = CreateUiTouchArea("Touch Field", root, {{0, 0}, {1, 1}, {0, 200}, {0, -800}, {0.5f, 0.5f}});
  // Methods are named by string, so each name must match an f.Method entry in
  // SandboxUiController::Fields; renaming one means changing both. The field is 800 shorter than
  // the canvas and shifted up by 200, so on a canvas 2160 high it spans y = 600 to 1960, between
  // the widget strip and the title band.
  field->onPointerDown = ComponentCall{controller, "TouchDown", std::nullopt};
  field->onPointerUp = ComponentCall{controller, "TouchUp", std::nullopt};

  UiImage* strip = CreateUiImage("Widgets", root, kPanel, {{0, 0}, {1, 0}, {0, 0}, {0, 600}, {0.5f, 0}});
  Transform& panel = strip->transform();
  Text* heading = CreateUiText("Heading", panel, "UI toolkit", 56, {{0, 1}, {1, 1}, {0, -20}, {-80, 80}, {0.5f, 1}});
  heading->alignment = TextAlign::Left;
  heading->color = kInk;

  Button* button = CreateUiButton("Press Button", panel, "Press me", UiPlacement::At({0, 1}, {230, -190}, {380, 140}));
  button->onClick = ComponentCall{controller, "CountClick", std::nullopt};
  Text* clicks = CreateUiText("Click Count", panel, "", 48, UiPlacement::At({0, 1}, {740, -190}, {560, 100}));
  clicks->alignment = TextAlign::Left;
  clicks->color = kDim;

  Slider* slider = CreateUiSlider("Tint Slider", panel, UiPlacement::At({0, 0}, {330, 150}, {580, 90}), 0.5f);
  slider->onValueChanged = ComponentCall{controller, "ShowSliderValue", std::nullopt};
  UiImage* swatch = CreateUiImage("Swatch", panel, kSwatchLow, UiPlacement::At({0, 0}, {720, 150}, {120, 120}));
  Text* value = CreateUiText("Tint Value", panel, "", 48, UiPlacement::At({0, 0}, {930, 150}, {240, 100}));
  value->alignment = TextAlign::Left;
  value->color = kDim;

  // Parented to the root, not the strip: centred at y = 640 and 60 high, it sits just above the
  // strip's top edge at 600.
  Text* touch = CreateUiText("Touch State", root, "Touch the field", 40, {{0, 0}, {1, 0}, {0, 640}, {-80, 60}, {0.5f, 0.5f}});
  touch->alignment = TextAlign::Right;
  touch->color = kInk;

  controller->clickLabel = clicks;
  controller->valueLabel = value;
  controller->touchLabel = touch;
  controller->swatch = swatch;
  controller->slider = slider;
}

} // namespace

// Fills the click and value labels, which are created empty, and gives the swatch the colour of
// the slider's initial value.
void SandboxUiController::Start() {
  ShowClicks();
  ShowSliderValue();
}

void SandboxUiController::CountClick() {
  ++clicks;
  ShowClicks();
}

void SandboxUiController::ShowClicks() {
  if (Text* label = clickLabel.Get()) label->text = fmt::format("Clicks: {}", clicks);
}

void SandboxUiController::ShowSliderValue() {
  Slider* s = slider.Get();
  if (!s) return;
  float v = s->Value();
  if (UiImage* image = swatch.Get()) image->color = Color::Lerp(kSwatchLow, kSwatchHigh, v);
  // Rounds to the nearest percent, so 0.996 shows as 100%, where plain truncation would give 99%.
  if (Text* label = valueLabel.Get()) label->text = fmt::format("{}%", int(std::lround(v * 100)));
}

void SandboxUiController::TouchDown() {
  if (Text* label = touchLabel.Get()) label->text = "Touching the field";
}

void SandboxUiController::TouchUp() {
  if (Text* label = touchLabel.Get()) label->text = "Released";
}

// Adds the scene name itself, so the widgets can be registered without the world part. The flag
// keeps a repeated call from adding the builder again.
void RegisterSandboxUi() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  SceneTable::AddScene("Sandbox");
  SceneTable::AddBuilder("Sandbox", BuildSandboxUi);
}

} // namespace tf
