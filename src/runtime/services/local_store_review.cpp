/*
 * Hands out numbered review flows, lets each one open the review card once, and logs the steps,
 * with answers going back through the context's delivery.
 */
#include "runtime/services/local_store_review.h"

#include <nlohmann/json.hpp>

#include "runtime/services/review_card.h"

namespace tf {

LocalStoreReview::LocalStoreReview(ServiceContext context, std::function<LocalDateTime()> now)
    : context_(std::move(context)), now_(std::move(now)) {}

void LocalStoreReview::Record(const std::string& event, int flow, int stars) const {
  nlohmann::ordered_json line{{"event", event}};
  // Flow ids start at 1, so 0 means no flow and is left out. Stars are left out at the default -1
  // but written at 0, which is a real result.
  if (flow > 0) line["flow"] = flow;
  if (stars >= 0) line["stars"] = stars;
  line["at"] = now_().ToString();
  context_.AppendLine(kFileName, line.dump());
}

void LocalStoreReview::RequestReviewFlow(std::function<void(std::shared_ptr<ReviewFlow>, const std::string&)> done) {
  auto flow = std::make_shared<ReviewFlow>(ReviewFlow{nextFlow_++});
  Record("request", 0);
  context_.Deliver(0, [flow, done = std::move(done)] {
    if (done) done(flow, "");
  });
}

void LocalStoreReview::LaunchReviewFlow(std::shared_ptr<ReviewFlow> flow, std::function<void(const std::string&)> done) {
  if (!flow || used_.count(flow->id)) {
    context_.Deliver(0, [done = std::move(done)] {
      if (done) done("ReviewFlowUsed");
    });
    return;
  }
  // Marked before the card opens, so a second launch of the same flow is refused even while the
  // card is still up.
  used_.insert(flow->id);
  int id = flow->id;
  Record("launch", id);
  const std::string question = context_.content ? context_.content->reviewQuestion : StandInContent{}.reviewQuestion;
  ReviewCard::Open(question, [this, id, done = std::move(done)](int stars) {
    Record("result", id, stars);
    context_.Deliver(0, [done] {
      if (done) done("");
    });
  });
}

} // namespace tf
