// What the UI records for the renderer: drawing order, rectangles, colours and text styles.
#include <gtest/gtest.h>

#include "runtime/ui/button.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui/ui_system.h"
#include "ui_test.h"

namespace tf::test {
namespace {

// Checks the list of drawing commands the UI records, without rendering a picture. A test builds
// objects on a canvas, Draw() lets the UI system record them into a new CanvasDraw, and the test
// reads the commands by position, because a later command is drawn over an earlier one. A command
// is a variant of fill, text or sprite, so std::get with the wrong kind throws and fails the test.
// A Step() comes before Draw() only where a button first has to write its tint.
class UiDrawTest : public UiTest {
protected:
  // Returns the commands by value, because the CanvasDraw that holds them ends with this call.
  std::vector<CanvasDraw::Command> Draw() {
    CanvasDraw canvas;
    UiSystem::Get().DrawTo(canvas);
    return canvas.commands();
  }
};

TEST_F(UiDrawTest, ParentsBeforeChildrenSiblingsInOrderCanvasesBySortingOrder) {
  // The canvas that belongs on top is created first, so drawing in order of creation would give
  // the wrong result.
  GameObject* top = NewCanvas(1);
  CreateUiImage("overlay", top->transform(), Color(1, 0, 0, 1), UiPlacement::Fill());
  GameObject* base = NewCanvas(0);
  UiImage* panel = CreateUiImage("panel", base->transform(), Color(0, 1, 0, 1), UiPlacement::Fill(100));
  CreateUiText("title", panel->transform(), "Title", 60, UiPlacement::At({0.5f, 1}, {0, -50}, {400, 100}));
  CreateUiImage("second", base->transform(), Color(0, 0, 1, 1), UiPlacement::At({0, 0}, {50, 50}, {100, 100}));

  auto commands = Draw();
  ASSERT_EQ(commands.size(), 4u);
  auto* panelFill = std::get_if<CanvasDraw::FillCommand>(&commands[0]);
  ASSERT_NE(panelFill, nullptr);
  // The inset of 100 on each side leaves 1080 - 200 = 880 by 2160 - 200 = 1960.
  EXPECT_EQ(panelFill->rect, (CanvasRect{100, 100, 880, 1960}));
  EXPECT_EQ(panelFill->color, Color(0, 1, 0, 1));
  auto* title = std::get_if<CanvasDraw::TextCommand>(&commands[1]);
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text, "Title");
  // The panel's top edge is at y 2060. The title's centre is 50 below it at 2010, so a height of
  // 100 puts its lower edge at 1960.
  EXPECT_EQ(title->box, (CanvasRect{340, 1960, 400, 100}));
  EXPECT_EQ(title->style.size, 60);
  EXPECT_EQ(title->style.align, TextAlign::Center);
  EXPECT_EQ(std::get<CanvasDraw::FillCommand>(commands[2]).color, Color(0, 0, 1, 1));
  EXPECT_EQ(std::get<CanvasDraw::FillCommand>(commands[3]).color, Color(1, 0, 0, 1));  // the top canvas last
}

TEST_F(UiDrawTest, HiddenDisabledAndInvisibleThingsAreNotDrawn) {
  GameObject* canvas = NewCanvas();
  UiImage* hidden = CreateUiImage("hidden", canvas->transform(), Color::White(), UiPlacement::Fill());
  // This image is itself shown and opaque. It must be left out only because its parent is hidden.
  CreateUiImage("child of hidden", hidden->transform(), Color::White(), UiPlacement::Fill());
  hidden->gameObject().SetShown(false);
  Text* label = CreateUiText("label", canvas->transform(), "x", 40, UiPlacement::Fill());
  label->SetEnabled(false);
  CreateUiImage("clear", canvas->transform(), Color(1, 1, 1, 0), UiPlacement::Fill());
  CreateUiText("empty", canvas->transform(), "", 40, UiPlacement::Fill());
  EXPECT_TRUE(Draw().empty());
  canvas->GetComponent<Canvas>()->SetEnabled(false);
  // With the label enabled again there is something to draw, so the empty list can only come from
  // the disabled canvas.
  label->SetEnabled(true);
  EXPECT_TRUE(Draw().empty());  // a disabled canvas shows nothing
}

TEST_F(UiDrawTest, TintMultipliesTheColour) {
  GameObject* canvas = NewCanvas();
  // The empty label records no command, which leaves the button's image as the only one.
  Button* button = CreateUiButton("b", canvas->transform(), "", UiPlacement::Fill(), Color(0.5f, 1, 1, 1));
  button->interactable = false;
  // The button writes its disabled colour into the image's tint during the frame.
  Step();
  auto commands = Draw();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(std::get<CanvasDraw::FillCommand>(commands[0]).color, Color(0.5f, 1, 1, 1) * button->disabledColor);
}

TEST_F(UiDrawTest, ScaledLabelDrawsLargerText) {
  GameObject* canvas = NewCanvas();
  Text* label = CreateUiText("count", canvas->transform(), "12", 40, UiPlacement::At({0.5f, 0.5f}, {0, 0}, {200, 100}));
  // Doubling the scale doubles the font size from 40 to 80 and grows the box from 200 x 100 to 400
  // x 200 around its centre at (540, 1080), so its corner is at (340, 980).
  label->transform().SetLocalScale({2, 2, 2});
  label->alignment = TextAlign::Right;
  label->verticalAlignment = TextVAlign::Top;
  label->color = Color(0, 1, 0, 1);
  auto commands = Draw();
  auto& text = std::get<CanvasDraw::TextCommand>(commands.at(0));
  EXPECT_FLOAT_EQ(text.style.size, 80);
  EXPECT_EQ(text.box, (CanvasRect{340, 980, 400, 200}));
  EXPECT_EQ(text.style.align, TextAlign::Right);
  EXPECT_EQ(text.style.valign, TextVAlign::Top);
  EXPECT_EQ(text.style.color, Color(0, 1, 0, 1));
}

TEST_F(UiDrawTest, PreserveAspectFitsTheSprite) {
  GameObject* canvas = NewCanvas();
  UiImage* icon = CreateUiImage("icon", canvas->transform(), Color::White(), UiPlacement::At({0.5f, 0.5f}, {0, 0}, {400, 200}));
  // A 4:1 sprite in a 400 x 200 rect is limited by the width and becomes 400 x 100. Centred in y
  // 980..1180, it starts at 1030.
  icon->sprite = SpriteImage::FromColors("wide", 4, 1, std::vector<Color>(4, Color::White()));
  icon->preserveAspect = true;
  auto commands = Draw();
  auto& sprite = std::get<CanvasDraw::SpriteCommand>(commands.at(0));
  EXPECT_EQ(sprite.rect, (CanvasRect{340, 1030, 400, 100}));
  EXPECT_EQ(sprite.sprite, icon->sprite);
}

TEST_F(UiDrawTest, ObjectWithoutUiRectIsReportedOnceAndSkipped) {
  GameObject* canvas = NewCanvas();
  GameObject* plain = engine.CreateObject("plain", &canvas->transform());
  // The image has a placement of its own, but there is no rectangle above it to lay it out in, so
  // it is skipped along with its parent.
  CreateUiImage("under plain", plain->transform(), Color::White(), UiPlacement::Fill());
  EXPECT_TRUE(Draw().empty());
  // A second drawing must not log the error again, or it would repeat in each frame.
  Draw();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "UI object 'plain' has no UiRect: it and its children are not shown");
}

} // namespace
} // namespace tf::test
