#pragma once
// The consent-dialog package's role: whether consent rules apply to the player, the consent state
// of each section, and a dialog built from sections that blocks the game until it is closed.
#include <functional>
#include <string>
#include <vector>

namespace tf {

enum class ConsentState { NotSet, No, Yes };

struct ConsentToggleSection {
  std::string id;  // the section identifier whose state the toggle sets ("Ads")
  std::string title;
  std::string description;
  bool initiallyOn = true;
};

struct ConsentButtonSection {
  std::string title;
  std::string description;
  std::string buttonLabel;
  std::function<void()> onPressed;  // may be empty
};

struct ConsentLink {
  std::string label;
  std::string address;
};

struct ConsentDialogDescription {
  std::vector<ConsentToggleSection> toggles;
  std::vector<ConsentButtonSection> buttons;
  std::vector<ConsentLink> privacyPolicies;
};

class ConsentDialog {
public:
  virtual ~ConsentDialog() = default;
  /// The player may be where consent rules apply (the region test).
  virtual bool ConsentRulesApply() const = 0;
  virtual bool TermsOfServiceAccepted() const = 0;
  virtual ConsentState StateOf(const std::string& sectionId) const = 0;
  virtual bool IsDialogVisible() const = 0;
  /// Shows the dialog; `closed` runs on the main thread after it has closed and the states of its
  /// toggles are stored. Refused (false) while a dialog is visible.
  virtual bool Show(const ConsentDialogDescription& dialog, std::function<void()> closed) = 0;
};

} // namespace tf
