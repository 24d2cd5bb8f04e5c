#pragma once
// The consent dialog on screen: a full-screen layer that blocks the game, with a card of
// sections. A toggle section is a switch button named after its title ("Ads Personalization")
// whose label reads ON or OFF; a button section has its button named after its label; the
// privacy-policy links open their addresses; "Close Consent" closes the dialog.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/ui/back_key_overlay.h"
#include "runtime/core/ref.h"
#include "runtime/services/consent_dialog.h"

namespace tf {

class Button;
class Text;
class UiImage;

class ConsentDialogView final : public Component, public BackKeyOverlay {
  TF_COMPONENT(ConsentDialogView)
public:
  template <class F> static void Fields(F& f) { f.Method("Close", &ConsentDialogView::Close); }

  /// Builds the dialog on a new persistent canvas. `closed` gets the toggles' final states (by
  /// section id) once, when the close button is pressed.
  static ConsentDialogView* Open(const ConsentDialogDescription& dialog,
                                 std::function<void(const std::map<std::string, bool>&)> closed,
                                 std::function<void(const std::string& address)> openLink);

  /// The current state of a toggle (false for an unknown id).
  bool IsOn(const std::string& sectionId) const;
  /// Flips a toggle (what a tap on its switch does).
  void Flip(const std::string& sectionId);
  void Close();

private:
  struct Toggle {
    std::string id;
    bool on = true;
    Ref<Text> label;
    Ref<UiImage> image;
  };
  void Show(const Toggle& t) const;

  std::vector<Toggle> toggles_;
  std::function<void(const std::map<std::string, bool>&)> closed_;
  bool done_ = false;
};

} // namespace tf
