/*
 * Keeps the consent state of each section and the accepted terms in memory, backed by a JSON file
 * in the data folder. The constructor loads the file, and from then on StateOf answers from memory
 * alone. Show opens the view; when it closes, the toggles' states are taken over and stored before
 * the caller's callback is delivered, so that callback already sees the new states.
 */
#include "runtime/services/local_consent_dialog.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "runtime/core/log.h"
#include "runtime/core/regular_file.h"
#include "runtime/services/consent_dialog_view.h"
#include "runtime/services/platform_services.h"
#include "runtime/services/service_settings.h"

namespace tf {
namespace {

const char* StateName(ConsentState s) {
  switch (s) {
    case ConsentState::Yes: return "yes";
    case ConsentState::No: return "no";
    default: return "not set";
  }
}

} // namespace

LocalConsentDialog::LocalConsentDialog(ServiceContext context) : context_(std::move(context)) { Load(); }

bool LocalConsentDialog::ConsentRulesApply() const { return context_.settings->Bool("consentRulesApply"); }

ConsentState LocalConsentDialog::StateOf(const std::string& sectionId) const {
  auto it = states_.find(sectionId);
  // A section never answered and one stored as "not set" look the same to the caller.
  return it == states_.end() ? ConsentState::NotSet : it->second;
}

bool LocalConsentDialog::IsDialogVisible() const { return bool(view_); }

bool LocalConsentDialog::Show(const ConsentDialogDescription& dialog, std::function<void()> closed) {
  // The refused caller's `closed` is dropped and never runs.
  if (view_) return false;
  // The callback holds `this`, so this object must outlive the open view.
  auto onClosed = [this, closed = std::move(closed)](const std::map<std::string, bool>& toggles) {
    // Only sections with a toggle in this dialog change; others keep their earlier state. Closing
    // accepts the terms whatever the toggles say.
    for (const auto& [id, on] : toggles) states_[id] = on ? ConsentState::Yes : ConsentState::No;
    termsAccepted_ = true;
    Store();
    // The package answers after the dialog has gone, as an SDK's callback would.
    context_.Deliver(0, closed);
  };
  auto openLink = [](const std::string& address) { PlatformServices::OpenPrivacyPolicy(address); };
  view_ = ConsentDialogView::Open(dialog, std::move(onClosed), std::move(openLink));
  return true;
}

void LocalConsentDialog::Load() {
  std::filesystem::path file = context_.dataDir / kFileName;
  // Read like the save and the settings: a FIFO in the file's place must not hang the start.
  RegularFileText read = ReadRegularFile(file, ServiceContext::kMaxFileBytes);
  // No file is the normal first start: nothing is logged and the defaults stand.
  if (read.failure == RegularFileText::Failure::Missing) return;
  try {
    if (!read.ok()) throw std::runtime_error(read.error);
    nlohmann::json json = nlohmann::json::parse(read.bytes);
    // A missing flag reads as false, but one of the wrong type throws, as does a missing
    // "sections".
    termsAccepted_ = json.value("termsOfServiceAccepted", false);
    const nlohmann::json& sections = json.at("sections");
    for (const auto& [id, state] : sections.items()) {
      std::string s = state.get<std::string>();
      states_[id] = s == "yes" ? ConsentState::Yes : s == "no" ? ConsentState::No : ConsentState::NotSet;
    }
  } catch (const std::exception& e) {
    // The dialog is shown again where it applies; nothing else depends on this file.
    Log::Error("{}: $: expected {{\"termsOfServiceAccepted\": bool, \"sections\": {{id: \"yes\"|\"no\"}}}} ({}); consent states start unset",
               file.string(), e.what());
    // Entries read before the error are dropped too: with "yes" in the first section and a number
    // in the second, neither is kept.
    states_.clear();
    termsAccepted_ = false;
  }
}

void LocalConsentDialog::Store() const {
  // The ordered JSON type keeps the keys as written here, with the terms flag first.
  nlohmann::ordered_json json{{"termsOfServiceAccepted", termsAccepted_}, {"sections", nlohmann::ordered_json::object()}};
  for (const auto& [id, state] : states_) json["sections"][id] = state == ConsentState::NotSet ? "not set" : StateName(state);
  WriteFileReplacing(context_.dataDir / kFileName, json.dump(2) + "\n");
}

} // namespace tf
