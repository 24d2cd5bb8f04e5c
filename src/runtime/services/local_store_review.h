#pragma once
// The store-review stand-in: a review card of our own (review_card.h). Every request, launch and
// result is appended to "reviews.log" in the data folder as one JSON object a line:
//   {"event": "request", "at": "..."}  {"event": "launch", "flow": 1, "at": "..."}
//   {"event": "result", "flow": 1, "stars": 5, "at": "..."}  ("stars": 0 when dismissed)
// Each flow handle is used once; a second launch fails with "ReviewFlowUsed".
#include <functional>
#include <set>

#include "runtime/services/local_clock.h"
#include "runtime/services/service_context.h"
#include "runtime/services/store_review.h"

namespace tf {

class LocalStoreReview final : public StoreReview {
public:
  static constexpr const char* kFileName = "reviews.log";
  LocalStoreReview(ServiceContext context, std::function<LocalDateTime()> now);

  void RequestReviewFlow(std::function<void(std::shared_ptr<ReviewFlow>, const std::string& error)> done) override;
  void LaunchReviewFlow(std::shared_ptr<ReviewFlow> flow, std::function<void(const std::string& error)> done) override;

private:
  void Record(const std::string& event, int flow, int stars = -1) const;

  ServiceContext context_;
  std::function<LocalDateTime()> now_;
  int nextFlow_ = 1;
  std::set<int> used_;
};

} // namespace tf
