// The privacy page: the text wrapped to the page, the lines that fit shown, scrolling by drag and
// by its buttons within the text, and closing.
#include <gtest/gtest.h>

#include "runtime/input/input.h"
#include "runtime/services/privacy_page.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui.h"
#include "support/engine_harness.h"

namespace tf::test {
namespace {

class PrivacyPageTest : public EngineTest {
protected:
  static std::string Paragraphs(int n) {
    std::string text = "# Title\n";
    for (int i = 0; i < n; ++i) text += "Paragraph " + std::to_string(i) + " says something short.\n\n";
    return text;
  }
  std::string Row(int r) { return engine.FindObject("Line " + std::to_string(r))->GetComponent<Text>()->text; }
};

TEST(WrapText, BreaksAtSpacesWithinTheWidthAndKeepsBlankLines) {
  const std::vector<std::string> lines = WrapText("one two three four five six seven\n\nend", 40, 300);
  ASSERT_GE(lines.size(), 4u);
  for (const std::string& line : lines) EXPECT_LE(CanvasDraw::MeasureText(line, 40).x, 300) << line;
  EXPECT_EQ(lines.back(), "end");
  EXPECT_EQ(lines[lines.size() - 2], "");
  EXPECT_EQ(WrapText("averyveryverylongwordthatcannotbreak", 40, 100).size(), 1u);  // a long word stands alone
}

TEST_F(PrivacyPageTest, ShowsTheLinesThatFitAndScrollsWithinTheText) {
  PrivacyPage* page = PrivacyPage::OpenWith(Paragraphs(40));
  Step();
  ASSERT_GT(int(page->lines().size()), page->visibleLines());
  EXPECT_EQ(Row(1), "Title");
  EXPECT_EQ(Row(2), "Paragraph 0 says something short.");
  page->ScrollDown();
  EXPECT_EQ(page->firstLine(), 8);
  EXPECT_EQ(Row(1), page->lines()[8]);
  page->ScrollTo(100000);
  EXPECT_EQ(page->firstLine(), int(page->lines().size()) - page->visibleLines());  // the last line at the bottom
  page->ScrollTo(-5);
  EXPECT_EQ(page->firstLine(), 0);
  // A finger drawn up the text brings the lines below into view.
  Input::InjectPointerDown(Input::CanvasToScreen({540, 1000}));
  Step(2);
  Input::InjectPointerMove(Input::CanvasToScreen({540, 1000 + 54 * 5}));
  Step(2);
  Input::InjectPointerUp(Input::CanvasToScreen({540, 1000 + 54 * 5}));
  Step(2);
  EXPECT_EQ(page->firstLine(), 5);
}

TEST_F(PrivacyPageTest, OneAtATimeAndTheBackKeyClosesIt) {
  PrivacyPage* page = PrivacyPage::OpenWith(Paragraphs(2));
  EXPECT_EQ(PrivacyPage::OpenWith("other"), page);
  Step();
  Input::InjectBackKey();
  Step(3);
  EXPECT_EQ(engine.FindFirst<PrivacyPage>(), nullptr);
  EXPECT_NE(PrivacyPage::OpenWith("again"), nullptr);
}

} // namespace
} // namespace tf::test
