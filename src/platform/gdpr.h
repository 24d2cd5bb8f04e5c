#pragma once
// `GDPR`: the consent controller of the scene "gdbr". It opens the save store, checks the
// connection, decides whether the player must be asked about personalised ads (ConsentDecision),
// asks through the consent dialog when needed, stores the answer under "Personalize" and
// "Personalize Main Answer", and loads "Main Menu". It lives on for the whole run so that the
// menu's consent button can open the dialog again (which reloads the menu).
//
// The connectivity check does not hold the main thread: the scene waits (a routine) for its
// answer, which comes within the `connectivityTimeoutSeconds` setting; any failure is offline.
#include <optional>
#include <string>

#include "runtime/core/component.h"
#include "runtime/core/one_per_run.h"
#include "runtime/core/ref.h"
#include "runtime/core/routine.h"

namespace tf {

/// What a start does with the stored answers (the table of start situations).
enum class ConsentStart {
  Keep,           // load the menu, nothing changes
  StoreNon,       // "Personalize" = "non"
  UseMainAnswer,  // "Personalize" = the stored main answer
  AskPlayer,      // show the dialog; both keys = the answer
};
ConsentStart ConsentDecision(bool online, bool rulesApply, const std::optional<std::string>& personalize,
                             const std::optional<std::string>& mainAnswer);

class GDPR final : public Component {
  TF_COMPONENT(GDPR)
public:
  template <class F> static void Fields(F& f) {
    f.Method("ShowGDPRConsentDialog", &GDPR::ShowGDPRConsentDialog);
    f.Method("TermsOfServiceDialogClosed", &GDPR::TermsOfServiceDialogClosed);
  }

  static constexpr const char* ADS_PERSONALIZATION_CONSENT = "Ads";
  static constexpr const char* kPersonalize = "Personalize";
  static constexpr const char* kMainAnswer = "Personalize Main Answer";

  static GDPR* GetInstance();

  /// Shows the consent dialog (nothing while one is visible); its answer is stored under both
  /// keys and "Main Menu" is loaded.
  void ShowGDPRConsentDialog();
  void TermsOfServiceDialogClosed();
  /// The answer of the start's connectivity check, once it has come.
  std::optional<bool> online() const { return online_; }

  void OnCreate() override;

private:
  Routine StartUp();
  void DialogClosed();

  std::optional<bool> online_;
  static OnePerRun<GDPR> live_;
};

} // namespace tf
