#pragma once
// The store-review SDK's role: request a review flow (a one-use handle), then launch it, which
// shows the store's review prompt. Both are asynchronous; callbacks run on the main thread with an
// error name ("" for success).
#include <functional>
#include <memory>
#include <string>

namespace tf {

struct ReviewFlow {
  int id = 0;
};

class StoreReview {
public:
  virtual ~StoreReview() = default;
  virtual void RequestReviewFlow(std::function<void(std::shared_ptr<ReviewFlow> flow, const std::string& error)> done) = 0;
  virtual void LaunchReviewFlow(std::shared_ptr<ReviewFlow> flow, std::function<void(const std::string& error)> done) = 0;
};

} // namespace tf
