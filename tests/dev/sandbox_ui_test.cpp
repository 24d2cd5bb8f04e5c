// The Sandbox scene's widgets work from scripted pointer input.
#include <gtest/gtest.h>

#include "dev/sandbox_ui.h"
#include "runtime/core/scene_table.h"
#include "runtime/ui/ui_test.h"

namespace tf::test {
namespace {

// Drives the Sandbox scene's widgets with presses, drags and taps at canvas points, and reads the
// outcome from the labels and colours they change. The fixture registers the widgets, loads the
// scene and steps one frame before it looks up the controller, so each test starts from a running
// scene. Tests reach widgets by object name, so renaming one in the scene breaks them.
class SandboxUiTest : public UiTest {
protected:
  SandboxUiTest() {
    RegisterSandboxUi();
    RegisterSandboxUi();  // idempotent: one set of widgets
    EXPECT_TRUE(engine.LoadSceneNow("Sandbox"));
    Step();
    controller = engine.FindFirst<SandboxUiController>();
  }
  // Gives null both when no object has the name and when that object has no T.
  template <typename T> T* Find(std::string_view name) {
    GameObject* o = engine.FindObject(name);
    return o ? o->GetComponent<T>() : nullptr;
  }
  Vec2 CentreOf(std::string_view name) { return Find<UiRect>(name)->canvasPosition(); }
  SandboxUiController* controller = nullptr;
};

TEST_F(SandboxUiTest, ButtonCountsClicksInItsLabel) {
  ASSERT_NE(controller, nullptr);
  // A second registration that took effect would show here as a second controller.
  EXPECT_EQ(engine.FindAll<SandboxUiController>().size(), 1u);
  Text* label = Find<Text>("Click Count");
  EXPECT_EQ(label->text, "Clicks: 0");
  Tap(CentreOf("Press Button"));
  Tap(CentreOf("Press Button"));
  EXPECT_EQ(label->text, "Clicks: 2");
}

TEST_F(SandboxUiTest, SliderRecoloursTheSwatch) {
  UiImage* swatch = Find<UiImage>("Swatch");
  Text* value = Find<Text>("Tint Value");
  EXPECT_EQ(value->text, "50%");
  Color before = swatch->color;
  CanvasRect track = Find<UiRect>("Handle Slide Area")->canvasRect();
  Press(CentreOf("Handle"));
  // Carries the handle from the middle of its track to the right end: 50% to 100%.
  Drag({track.x + track.w, track.y + track.h * 0.5f});
  Release({track.x + track.w, track.y + track.h * 0.5f});
  EXPECT_EQ(value->text, "100%");
  EXPECT_NE(swatch->color, before);
  EXPECT_EQ(Find<Slider>("Tint Slider")->Value(), 1.0f);
}

TEST_F(SandboxUiTest, TouchFieldReportsPresses) {
  Text* state = Find<Text>("Touch State");
  // This point is above the bottom 600 units that hold the widgets, so the press meets the field.
  Press({540, 1300});
  EXPECT_EQ(state->text, "Touching the field");
  Release({540, 1300});
  EXPECT_EQ(state->text, "Released");
  Tap(CentreOf("Press Button"));  // the widgets are not part of the field
  EXPECT_EQ(state->text, "Released");
}

TEST_F(SandboxUiTest, WidgetsStayInTheBottomStrip) {
  for (const char* name : {"Press Button", "Tint Slider", "Swatch", "Click Count", "Tint Value", "Heading"}) {
    CanvasRect r = Find<UiRect>(name)->canvasRect();
    EXPECT_GE(r.x, 0) << name;
    EXPECT_LE(r.x + r.w, 1080) << name;
    EXPECT_GE(r.y, 0) << name;
    EXPECT_LE(r.y + r.h, 600) << name;
  }
}

} // namespace
} // namespace tf::test
