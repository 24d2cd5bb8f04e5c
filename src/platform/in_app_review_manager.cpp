/*
 * Asks for a store review in two asynchronous steps. RequestReview() obtains a flow handle; its
 * callback stores that handle and calls ShowReview(), whose own callback resets the state. Both
 * callbacks hold a Ref and give up if the component has gone.
 */
#include "platform/in_app_review_manager.h"

#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/services/platform_services.h"
#include "save/save_system.h"

namespace tf {

TF_REGISTER_COMPONENT(InAppReviewManager)

OnePerRun<InAppReviewManager> InAppReviewManager::live_;

bool InAppReviewManager::FirstTime() { return SaveSystem::GetBool("First Time", false); }
int32_t InAppReviewManager::RunCount() { return SaveSystem::GetInt("Run Count", 0); }
void InAppReviewManager::SetRunCount(int32_t value) {
  SaveSystem::SetInt("Run Count", value);
  SaveSystem::SaveToDisk();
}
// A count of 20 leaves remainder 0 and passes, 21 does not. An absent count reads as 0 and passes
// too, so then the flag alone decides.
bool InAppReviewManager::CanReview() { return RunCount() % 10 == 0 && !FirstTime(); }

void InAppReviewManager::OnCreate() {
  // A copy that loses the claim must leave before the flag is written: the key exists by then, so
  // it would turn the first run's true into false.
  if (!live_.Claim(*this)) return;
  reviewInfo = nullptr;
  requestedShow = false;
  requested = false;
  // In memory only: it reaches the disk with the store's next save.
  SaveSystem::SetBool("First Time", !SaveSystem::HasKey("First Time"));
}

void InAppReviewManager::RequestReview() {
  if (!live_.IsLive(*this)) return;
  requested = true;
  Ref<InAppReviewManager> self = this;
  PlatformServices::Get().storeReview().RequestReviewFlow([self](std::shared_ptr<ReviewFlow> flow, const std::string& error) {
    if (!self) return;
    self->requested = false;
    if (!error.empty()) {
      Log::Error("Review flow request failed: {}", error);
      return;
    }
    self->reviewInfo = std::move(flow);
    self->ShowReview();
  });
}

bool InAppReviewManager::ShowReview() {
  if (requestedShow || !reviewInfo) return false;
  requestedShow = true;
  Ref<InAppReviewManager> self = this;
  PlatformServices::Get().storeReview().LaunchReviewFlow(reviewInfo, [self](const std::string& error) {
    if (!self) return;
    // Dropped on success and failure alike, so another prompt needs a new request.
    self->reviewInfo = nullptr;
    self->requestedShow = false;
    if (!error.empty()) Log::Error("Review flow failed: {}", error);
  });
  return true;
}

void InAppReviewManager::RegisterFirstTime() {
  SaveSystem::SetBool("First Time", false);
  SaveSystem::SaveToDisk();
}

} // namespace tf
