#pragma once
// The privacy policy shipped with the game (assets/text/privacy-policy.txt), on a page of its own
// over everything else: a heading, the text wrapped to the page's width, and CLOSE (or the back
// key). Dragging on the text scrolls it line by line, as do the "Scroll Up" / "Scroll Down"
// buttons. The UI draws without clipping, so the page shows the lines that fit and hides the rest.
//
// The main menu's PRIVACY POLICY and the consent dialog's policy links open it when no web address
// is configured for them (PlatformServices::OpenPrivacyPolicy). The same page shows the game's
// credits (assets/text/credits.txt, OpenCredits) under its own heading and names.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/ui/back_key_overlay.h"
#include "runtime/core/ref.h"

namespace tf {

class Text;

class PrivacyPage final : public Component, public BackKeyOverlay {
  TF_COMPONENT(PrivacyPage)
public:
  template <class F> static void Fields(F& f) {
    f.Method("Close", &PrivacyPage::Close);
    f.Method("ScrollUp", &PrivacyPage::ScrollUp);
    f.Method("ScrollDown", &PrivacyPage::ScrollDown);
  }

  /// What tells one shipped page from another: the canvas's and the CLOSE button's object names
  /// (tap scripts use them) and the heading shown.
  struct PageLook {
    std::string_view canvasName, heading, closeName;
  };
  static constexpr PageLook kPrivacyLook{"Privacy Page", "PRIVACY POLICY", "Close Privacy Policy"};
  static constexpr PageLook kCreditsLook{"Credits Page", "CREDITS", "Close Credits"};

  /// The shipped text's file under the assets folder.
  static std::filesystem::path TextFile();
  static std::filesystem::path CreditsFile();
  /// Opens the credits the same way as the policy.
  static PrivacyPage* OpenCredits();
  /// Opens the page on a new persistent canvas with the shipped text (a line saying it is missing
  /// when the file cannot be read). One page at a time: a second call returns the open one.
  static PrivacyPage* Open();
  /// The same with a given text: paragraphs separated by blank lines, a line starting with "# " a
  /// section title.
  static PrivacyPage* OpenWith(const std::string& text, const PageLook& look = kPrivacyLook);
  /// Opens `file` (a line saying it is missing when it cannot be read).
  static PrivacyPage* OpenFile(const std::filesystem::path& file, const PageLook& look);

  void Close();
  void ScrollUp() { ScrollTo(first_ - kScrollStep); }
  void ScrollDown() { ScrollTo(first_ + kScrollStep); }
  /// Shows the wrapped lines from `firstLine` on (clamped to the text).
  void ScrollTo(int firstLine);

  /// The wrapped lines of the text, and the first one shown.
  const std::vector<std::string>& lines() const { return lines_; }
  int firstLine() const { return first_; }
  /// How many lines the page shows at once.
  int visibleLines() const { return int(rows_.size()); }

  void Update() override;

private:
  static constexpr int kScrollStep = 8;  // lines a scroll button moves
  std::vector<std::string> lines_;
  std::vector<bool> titles_;     // per wrapped line: part of a section title
  std::vector<Ref<Text>> rows_;  // the page's line labels, top to bottom
  int first_ = 0;
  bool dragging_ = false;
  float dragStartY_ = 0;  // canvas y where the drag began
  int dragStartLine_ = 0;
};

/// `text` wrapped greedily at spaces into lines at most `width` canvas units wide at `fontSize`
/// (a word wider than the line stands alone); blank lines in the text stay as empty lines.
std::vector<std::string> WrapText(const std::string& text, float fontSize, float width);

} // namespace tf
