#pragma once
// The consent-dialog stand-in: the region test is the `consentRulesApply` setting; the states of
// the sections and whether the terms were accepted are kept in "consent.json" in the data folder;
// the dialog is ours (consent_dialog_view.h).
#include <map>
#include <string>

#include "runtime/core/ref.h"
#include "runtime/services/consent_dialog.h"
#include "runtime/services/service_context.h"

namespace tf {

class ConsentDialogView;

class LocalConsentDialog final : public ConsentDialog {
public:
  static constexpr const char* kFileName = "consent.json";
  explicit LocalConsentDialog(ServiceContext context);

  bool ConsentRulesApply() const override;
  bool TermsOfServiceAccepted() const override { return termsAccepted_; }
  ConsentState StateOf(const std::string& sectionId) const override;
  bool IsDialogVisible() const override;
  bool Show(const ConsentDialogDescription& dialog, std::function<void()> closed) override;

private:
  void Load();
  void Store() const;

  ServiceContext context_;
  std::map<std::string, ConsentState> states_;
  bool termsAccepted_ = false;
  Ref<ConsentDialogView> view_;
};

} // namespace tf
