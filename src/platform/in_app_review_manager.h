#pragma once
// `InAppReviewManager`: asks the store-review service for its review prompt when the level
// controller requests it (after winning certain levels). A request yields a one-use flow handle,
// which `ShowReview()` launches. "First Time" and "Run Count" are kept in the save store.
// It must be created after the save store is open. The first copy survives scene loads; a later
// copy destroys itself, so one request never prompts twice.
#include <memory>

#include "runtime/core/component.h"
#include "runtime/core/one_per_run.h"
#include "runtime/core/ref.h"
#include "runtime/services/store_review.h"

namespace tf {

class InAppReviewManager final : public Component {
  TF_COMPONENT(InAppReviewManager)
public:
  template <class F> static void Fields(F& f) {
    f.Method("RequestReview", &InAppReviewManager::RequestReview);
    f.Method("RegisterFirstTime", &InAppReviewManager::RegisterFirstTime);
  }

  std::shared_ptr<ReviewFlow> reviewInfo;  // the requested flow handle, none when absent
  bool requestedShow = false;              // true while the prompt is being shown
  bool requested = false;                  // true while a flow is being requested

  /// The stored "First Time" (false when absent).
  static bool FirstTime();
  /// The stored "Run Count" (0 when absent); setting stores it and saves the store.
  static int32_t RunCount();
  static void SetRunCount(int32_t value);
  /// RunCount mod 10 is 0 and not FirstTime.
  static bool CanReview();

  void RequestReview();
  /// Launches the requested flow; false (nothing shown) while one shows or without a handle.
  bool ShowReview();
  /// Stores "First Time" = false and saves the store.
  void RegisterFirstTime();

  void OnCreate() override;

private:
  static OnePerRun<InAppReviewManager> live_;
};

} // namespace tf
