/*
 * Shows a long text on a fixed set of line labels. OpenWith wraps the text once into lines_, with
 * a title flag for each line in titles_, and builds the canvas, the labels, the touch area and the
 * buttons. Scrolling moves no objects: button presses and drags both end in ScrollTo, which clamps
 * the first line and writes the visible slice into the labels. A single slot remembers the open
 * page, and Close empties it.
 */
#include "runtime/services/privacy_page.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/paths.h"
#include "runtime/input/input.h"
#include "runtime/ui/ui.h"

namespace tf {

TF_REGISTER_COMPONENT(PrivacyPage)

namespace {

constexpr int kPageSortingOrder = 950;  // over the consent dialog that links to it
constexpr float kFontSize = 38;
constexpr float kLineHeight = 54;       // canvas units from one line to the next
constexpr float kTextWidth = 920;
constexpr float kTextTop = 290;         // below the canvas top
constexpr float kTextBottom = 330;      // above the canvas bottom: the buttons' band
const Color kPage(0.07f, 0.09f, 0.06f, 0.97f);
const Color kBody(0.86f, 0.89f, 0.80f, 1);
const Color kTitle(0.95f, 0.82f, 0.35f, 1);

Ref<PrivacyPage>& OpenPage() {
  static Ref<PrivacyPage> page;
  return page;
}

} // namespace

std::vector<std::string> WrapText(const std::string& text, float fontSize, float width) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string paragraphLine;
  while (std::getline(in, paragraphLine)) {
    if (!paragraphLine.empty() && paragraphLine.back() == '\r') paragraphLine.pop_back();
    std::istringstream words(paragraphLine);
    std::string word, line;
    bool any = false;
    while (words >> word) {
      any = true;
      const std::string candidate = line.empty() ? word : line + " " + word;
      // An empty line takes its word however wide it is, so an overlong word stands alone with no
      // empty line before it. If "aa bb" fits and "aa bb cc" does not, "aa bb" is pushed and the
      // next line starts with "cc".
      if (!line.empty() && CanvasDraw::MeasureText(candidate, fontSize).x > width) {
        out.push_back(line);
        line = word;
      } else {
        line = candidate;
      }
    }
    // Pushes the last, unfinished line of the paragraph; a blank source line pushes an empty
    // string, which keeps the gap between paragraphs.
    out.push_back(any ? line : std::string());
  }
  return out;
}

std::filesystem::path PrivacyPage::TextFile() { return Paths::AssetsDir() / "text" / "privacy-policy.txt"; }

PrivacyPage* PrivacyPage::Open() { return OpenFile(TextFile(), kPrivacyLook); }

std::filesystem::path PrivacyPage::CreditsFile() { return Paths::AssetsDir() / "text" / "credits.txt"; }

PrivacyPage* PrivacyPage::OpenCredits() { return OpenFile(CreditsFile(), kCreditsLook); }

PrivacyPage* PrivacyPage::OpenFile(const std::filesystem::path& file, const PageLook& look) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("{}: cannot read {}", look.canvasName, file.string());
    return OpenWith("This page could not be read from " + file.string() + ".", look);
  }
  std::ostringstream text;
  text << in.rdbuf();
  return OpenWith(text.str(), look);
}

PrivacyPage* PrivacyPage::OpenWith(const std::string& text, const PageLook& look) {
  // The open page is returned unchanged and the arguments are ignored: asking for the credits
  // while the policy is up gives the policy page.
  if (PrivacyPage* open = OpenPage().Get()) return open;
  GameObject* canvas = CreateUiCanvas(std::string(look.canvasName), kPageSortingOrder);
  MarkPersistent(*canvas);
  auto* page = canvas->AddComponent<PrivacyPage>();
  OpenPage() = Ref<PrivacyPage>(page);
  Transform& root = canvas->transform();
  CreateUiImage("Backdrop", root, kPage, UiPlacement::Fill());
  CreateUiText("Heading", root, std::string(look.heading), 80, UiPlacement::At({0.5f, 1}, {0, -150}, {1000, 120}))->color = kTitle;
  // Section titles ("# ...") are wrapped and shown without their mark.
  std::istringstream in(text);
  std::string source;
  while (std::getline(in, source)) {
    // The mark counts only at the very start of a source line and is cut before wrapping. Each
    // wrapped piece gets the flag, which keeps titles_ the same length as lines_.
    const bool title = source.rfind("# ", 0) == 0;
    for (std::string& line : WrapText(title ? source.substr(2) : source, kFontSize, kTextWidth)) {
      page->lines_.push_back(std::move(line));
      page->titles_.push_back(title);
    }
  }
  // Only whole rows count. On a canvas 1920 units high, 1920 - 290 - 330 leaves 1300, and 1300 /
  // 54 is 24.07, so 24 rows.
  const int rows = int(std::floor((kCanvasSize.y - kTextTop - kTextBottom) / kLineHeight));
  for (int r = 0; r < rows; ++r) {
    // The added half row places the label's centre: row 0 sits at -290 - 27 = -317 from the canvas
    // top, row 1 at -371.
    Text* row = CreateUiText("Line " + std::to_string(r + 1), root, "", kFontSize,
                             UiPlacement::At({0.5f, 1}, {0, -kTextTop - kLineHeight * (float(r) + 0.5f)}, {kTextWidth + 20, kLineHeight}));
    row->alignment = TextAlign::Left;
    page->rows_.push_back(Ref<Text>(row));
  }
  // Drags anywhere over the text scroll it (Update follows the pointer while it is held).
  TouchArea* area = CreateUiTouchArea("Text Area", root, UiPlacement::Fill());
  // Index 1 puts the full-size area ahead of the line labels in sibling order; the buttons,
  // created afterwards, follow it too.
  area->transform().SetSiblingIndex(1);
  Ref<PrivacyPage> self(page);
  // The listener goes through a Ref and tests it on each press instead of keeping a bare pointer
  // to the page.
  area->AddPointerDownListener([self] {
    if (PrivacyPage* p = self.Get()) {
      p->dragging_ = true;
      p->dragStartY_ = Input::ScreenToCanvas(Input::mousePosition()).y;
      p->dragStartLine_ = p->first_;
    }
  });
  area->AddPointerUpListener([self] {
    if (PrivacyPage* p = self.Get()) p->dragging_ = false;
  });
  Button* up = CreateUiButton("Scroll Up", root, "UP", UiPlacement::At({0.5f, 0}, {-380, 170}, {240, 130}));
  // The button calls its method by name, so "ScrollUp" has to match the name registered in Fields;
  // the same holds for the two buttons below.
  up->onClick = ComponentCall{page, "ScrollUp", std::nullopt};
  Button* down = CreateUiButton("Scroll Down", root, "DOWN", UiPlacement::At({0.5f, 0}, {380, 170}, {240, 130}));
  down->onClick = ComponentCall{page, "ScrollDown", std::nullopt};
  Button* close = CreateUiButton(std::string(look.closeName), root, "CLOSE", UiPlacement::At({0.5f, 0}, {0, 170}, {400, 150}));
  close->onClick = ComponentCall{page, "Close", std::nullopt};
  // The labels were created empty; this first call fills them.
  page->ScrollTo(0);
  return page;
}

void PrivacyPage::ScrollTo(int firstLine) {
  // The last first line that still fills the page: 40 lines on 24 rows give 16. A text shorter
  // than the page gives 0, so it cannot scroll.
  const int last = std::max(0, int(lines_.size()) - int(rows_.size()));
  first_ = std::clamp(firstLine, 0, last);
  for (size_t r = 0; r < rows_.size(); ++r) {
    Text* row = rows_[r].Get();
    if (!row) continue;
    const size_t i = size_t(first_) + r;
    // Rows past the end of a short text are blanked.
    row->text = i < lines_.size() ? lines_[i] : std::string();
    row->color = i < titles_.size() && titles_[i] ? kTitle : kBody;
  }
}

void PrivacyPage::Update() {
  if (Input::GetBackKeyDown()) {
    Close();
    return;
  }
  if (!dragging_) return;
  // Dragging up (the finger rises) shows the lines below.
  const float dy = Input::ScreenToCanvas(Input::mousePosition()).y - dragStartY_;
  // Measured from where the drag began, not from the last frame, so rounding does not add up. A
  // rise of 130 units is 130 / 54 = 2.4, which shows the text two lines further on than at the
  // start.
  ScrollTo(dragStartLine_ + int(std::lround(dy / kLineHeight)));
}

void PrivacyPage::Close() {
  // Emptying the slot here lets an Open right after Close build a new page instead of returning
  // this one.
  if (OpenPage().Get() == this) OpenPage() = Ref<PrivacyPage>();
  Destroy(&gameObject());
}

} // namespace tf
