// Sliders dragged by scripted pointer input, their notifications and their look.
#include <limits>

#include <gtest/gtest.h>

#include "runtime/ui/slider.h"
#include "runtime/ui/ui_image.h"
#include "ui_test.h"

namespace tf::test {
namespace {

class VolumeTarget : public Component {
  TF_COMPONENT(VolumeTarget)
public:
  template <class F> static void Fields(F& f) { f.Method("UpdateVolume", &VolumeTarget::UpdateVolume); }
  void UpdateVolume(int) { ++updates; }
  int updates = 0;
};
TF_REGISTER_COMPONENT(VolumeTarget)

class SliderTest : public UiTest {
protected:
  SliderTest() {
    canvas = NewCanvas();
    // 640 x 80 centred: x 220..860. The handle is 72 wide; its slide area is inset by 36 on each
    // side, so the track runs from x 256 to 824 (568 long).
    slider = CreateUiSlider("Volume", canvas->transform(), UiPlacement::At({0.5f, 0.5f}, {0, 0}, {640, 80}), 0.25f);
    slider->AddListener([this](float v) { seen.push_back(v); });
  }
  float TrackX(float t) const { return 256 + 568 * t; }
  GameObject* canvas;
  Slider* slider;
  std::vector<float> seen;
};

TEST_F(SliderTest, PressOnTheTrackJumpsThenDragFollows) {
  Press({TrackX(0.75f), 1080});
  EXPECT_NEAR(slider->Value(), 0.75f, 1e-4);
  Drag({TrackX(0.5f), 1100});  // off the axis vertically: only x counts
  EXPECT_NEAR(slider->Value(), 0.5f, 1e-4);
  Drag({2000, 1080});  // beyond the end: clamped
  EXPECT_EQ(slider->Value(), 1.0f);
  Drag({-50, 500});  // the drag goes on far outside the slider
  EXPECT_EQ(slider->Value(), 0.0f);
  Release({-50, 500});
  Drag({TrackX(0.5f), 1080});  // after the release: no more changes
  EXPECT_EQ(slider->Value(), 0.0f);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen.back(), 0.0f);
}

TEST_F(SliderTest, GrabbingTheHandleKeepsItsOffset) {
  // The handle's centre is at 0.25; grab it 20 units right of its centre.
  Press({TrackX(0.25f) + 20, 1080});
  EXPECT_NEAR(slider->Value(), 0.25f, 1e-4);
  EXPECT_TRUE(seen.empty());  // no jump, no change
  Drag({TrackX(0.5f) + 20, 1080});
  EXPECT_NEAR(slider->Value(), 0.5f, 1e-4);
}

TEST_F(SliderTest, FillAndHandleShowTheValue) {
  slider->SetValue(0.6f);
  UiRect* fill = slider->fillRect.Get();
  UiRect* handle = slider->handleRect.Get();
  EXPECT_EQ(fill->anchorMin.x, 0);
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.6f);
  EXPECT_FLOAT_EQ(handle->anchorMin.x, 0.6f);
  EXPECT_FLOAT_EQ(handle->anchorMax.x, 0.6f);
  EXPECT_NEAR(handle->canvasPosition().x, TrackX(0.6f), 1e-3);
  EXPECT_NEAR(fill->canvasRect().x + fill->canvasRect().w, TrackX(0.6f), 1e-3);  // the fill ends under the handle
  slider->value = 0.1f;  // written directly: shown after the next frame
  Step();
  EXPECT_FLOAT_EQ(handle->anchorMin.x, 0.1f);
}

TEST_F(SliderTest, NotificationsOnlyOnChange) {
  auto* target = Spawn<VolumeTarget>("pause menu");
  slider->onValueChanged = ComponentCall{target, "UpdateVolume", std::nullopt};
  slider->SetValue(0.25f);  // unchanged
  slider->SetValue(0.5f);
  slider->SetValue(7);  // clamped to 1
  slider->SetValueWithoutNotify(0.2f);
  EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f}));
  EXPECT_EQ(target->updates, 2);
  EXPECT_FLOAT_EQ(slider->Value(), 0.2f);
}

TEST_F(SliderTest, NotInteractableIsNotDragged) {
  slider->interactable = false;  // a health bar
  Press({TrackX(0.9f), 1080});
  Drag({TrackX(0.1f), 1080});
  Release({TrackX(0.1f), 1080});
  EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
  EXPECT_TRUE(seen.empty());
}

TEST_F(SliderTest, RangeAndWholeNumbers) {
  slider->minValue = 10;
  slider->maxValue = 20;
  slider->wholeNumbers = true;
  slider->SetNormalizedValue(0.46f);
  EXPECT_EQ(slider->Value(), 15);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.5f);
  slider->SetValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(slider->Value(), 10);
}

struct DirectionCase {
  SliderDirection direction;
  Vec2 pressAt;  // canvas point inside a 400 x 400 slider centred at (540, 1080) with no handle
  float expected;
};

class SliderDirectionTest : public UiTest, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(SliderDirectionTest, ValueGrowsAlongTheDirection) {
  GameObject* canvas = NewCanvas();
  UiImage* track = CreateUiImage("Track", canvas->transform(), Color::White(), UiPlacement::At({0.5f, 0.5f}, {0, 0}, {400, 400}));
  auto* slider = track->gameObject().AddComponent<Slider>();
  slider->direction = GetParam().direction;
  Press(GetParam().pressAt);
  EXPECT_NEAR(slider->Value(), GetParam().expected, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Directions, SliderDirectionTest,
                         ::testing::Values(DirectionCase{SliderDirection::LeftToRight, {440, 1080}, 0.25f},
                                           DirectionCase{SliderDirection::RightToLeft, {440, 1080}, 0.75f},
                                           DirectionCase{SliderDirection::BottomToTop, {540, 980}, 0.25f},
                                           DirectionCase{SliderDirection::TopToBottom, {540, 980}, 0.75f}));

TEST_F(UiTest, ReversedSliderFillsFromTheFarEnd) {
  GameObject* canvas = NewCanvas();
  Slider* slider = CreateUiSlider("Bar", canvas->transform(), UiPlacement::At({0.5f, 0.5f}, {0, 0}, {640, 80}));
  slider->direction = SliderDirection::RightToLeft;
  slider->SetValue(0.3f);
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMin.x, 0.7f);
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 1.0f);
  EXPECT_FLOAT_EQ(slider->handleRect->anchorMin.x, 0.7f);
}

} // namespace
} // namespace tf::test
