// The layout check of a screen: texts cut by their rect or the screen edge, covered by what is
// drawn over them, or overlapping each other; and what it leaves alone.
#include <gtest/gtest.h>

#include "runtime/ui/layout_check.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_image.h"
#include "ui_test.h"

namespace tf::test {
namespace {

// Builds small screens on one canvas and compares the text of the layout report with the faults
// expected. The helpers place texts and boxes by their centre, measured from the canvas's lower
// left corner. Objects are drawn in the order in which they are created, and that order decides
// the result: a box made after a text can cover it, while one made before it is its background.
// Faults() checks the screen as it stands, so a test can add objects and ask again.
class LayoutCheckTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = NewCanvas();
  }
  Text* Label(const char* name, const char* text, Vec2 at, Vec2 size, float fontSize = 40) {
    return CreateUiText(name, canvas->transform(), text, fontSize, UiPlacement::At({0, 0}, at, size));
  }
  UiImage* Box(const char* name, Vec2 at, Vec2 size, float alpha = 1) {
    return CreateUiImage(name, canvas->transform(), Color(0.2f, 0.3f, 0.4f, alpha), UiPlacement::At({0, 0}, at, size));
  }
  // An empty string means that no fault was found. Otherwise each fault is a line ending in a line
  // break, which the exact comparisons include.
  std::string Faults() { return DescribeLayoutFaults(CheckLayout()); }
  GameObject* canvas = nullptr;
};

TEST_F(LayoutCheckTest, AWholeSeparateScreenHasNoFault) {
  Label("Title", "CHOOSE YOUR TANK", {540, 1900}, {900, 100}, 72);
  UiImage* button = Box("Button", {540, 1000}, {400, 120});
  CreateUiText("Label", button->transform(), "PLAY", 60, UiPlacement::Fill());
  Label("Price", "11500", {540, 700}, {300, 70});
  Box("Faint", {540, 700}, {600, 200}, 0.1f);  // a finished fade or a touch area covers nothing
  EXPECT_EQ(Faults(), "");
}

TEST_F(LayoutCheckTest, LinesWiderThanTheirRectOrPastTheEdgeAreCut) {
  Label("Price", "11500", {540, 700}, {80, 70});
  // The rect spans x 840..1240 while the canvas ends at 1080. The report holds two faults here, so
  // each is searched for instead of comparing the whole text.
  Label("Score", "TOTAL SCORE 123456", {1040, 1900}, {400, 70});
  const std::string faults = Faults();
  EXPECT_NE(faults.find("\"11500\" (Canvas/Price): cut by its rect"), std::string::npos) << faults;
  EXPECT_NE(faults.find("\"TOTAL SCORE 123456\" (Canvas/Score): cut by the screen edge"), std::string::npos) << faults;
}

TEST_F(LayoutCheckTest, AnImageDrawnOverPartOfATextCoversIt) {
  Label("Price", "11500", {540, 700}, {210, 70});
  // The box spans x 570..630, inside the price's rect of 435..645, so it hides only part of the
  // line.
  Box("Info", {600, 700}, {60, 70});  // the "i" button over the price's last digit
  EXPECT_EQ(Faults(), "\"11500\" (Canvas/Price): covered by Canvas/Info\n");
}

TEST_F(LayoutCheckTest, AnImageDrawnBeforeATextIsItsBackground) {
  Box("Info", {600, 700}, {60, 70});
  Label("Price", "11500", {540, 700}, {210, 70});
  EXPECT_EQ(Faults(), "");
}

TEST_F(LayoutCheckTest, ATranslucentVeilOverATextCoversItAndAnOpaquePanelTakesItOffTheScreen) {
  Label("Level", "LEVEL 1", {540, 700}, {200, 50});
  Box("Lock", {540, 700}, {300, 300}, 0.67f);
  EXPECT_EQ(Faults(), "\"LEVEL 1\" (Canvas/Level): covered by Canvas/Lock\n");
  // This box spans the whole canvas. The level text and its lock no longer count as being on the
  // screen, so the earlier fault goes away.
  Box("Panel", {540, 1080}, {1080, 2160}, 0.93f);
  Label("Title", "UPGRADE", {540, 1900}, {900, 100});
  EXPECT_EQ(Faults(), "");
}

TEST_F(LayoutCheckTest, AModalPanelsDimmingOverTheWholeScreenTakesWhatIsBelowOffTheScreen) {
  Label("Play", "PLAY", {540, 1000}, {400, 120});
  // The alpha of 0.6 is lower than that of the lock in the test above, which was reported. What
  // differs is the extent: this box fills the canvas.
  Box("Exit Panel", {540, 1080}, {1080, 2160}, 0.6f);
  Label("Question", "Leave the game?", {540, 1200}, {900, 100});
  EXPECT_EQ(Faults(), "");
}

TEST_F(LayoutCheckTest, TextsWhoseLinesMeetOverlap) {
  // The first two rects span y 675..725 and 695..745 and so share 695..725. The pair is reported
  // once, under the text drawn first.
  Label("Level", "LEVEL 1", {540, 700}, {220, 50});
  Label("Hint", "level 21", {540, 720}, {220, 50});
  Label("Far", "GROUP 1", {540, 900}, {220, 50});
  EXPECT_EQ(Faults(), "\"LEVEL 1\" (Canvas/Level): overlaps \"level 21\" (Canvas/Hint)\n");
}

TEST_F(LayoutCheckTest, HiddenDisabledAndEmptyTextsAreNotChecked) {
  // A rect of 20 x 20 is far too small for "11500" at size 40, so this text would be reported if
  // it were checked.
  Label("Hidden", "11500", {540, 700}, {20, 20})->gameObject().SetShown(false);
  Label("Disabled", "11500", {540, 700}, {20, 20})->SetEnabled(false);
  Label("Empty", "", {540, 700}, {20, 20});
  EXPECT_EQ(Faults(), "");
}

} // namespace
} // namespace tf::test
