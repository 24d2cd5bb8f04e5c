#pragma once
// The ads SDK's role: rewarded ads that load, show and pay a reward. Event handlers always run on
// the main thread (the SDK's threads hand them to the services' queue, service_queue.h); an SDK
// may call them in any frame after the operation that caused them.
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace tf {

/// An ad request; `extras` carries network options such as "npa" = "1" (non-personalised ads).
struct AdRequest {
  std::map<std::string, std::string> extras;
};

struct AdReward {
  std::string type = "reward";
  double amount = 1;
};

struct RewardedAdHandlers {
  std::function<void()> loaded;
  std::function<void(const std::string& error)> failedToLoad;
  std::function<void()> opening;
  std::function<void(const std::string& error)> failedToShow;
  std::function<void(const AdReward&)> earnedReward;
  std::function<void()> closed;
};

/// One rewarded-ad handle: loaded once, shown once.
class RewardedAd {
public:
  virtual ~RewardedAd() = default;
  virtual const std::string& unitId() const = 0;
  /// Replaces the handlers (they hold no reference back to this handle).
  virtual void SetHandlers(RewardedAdHandlers handlers) = 0;
  virtual void Load(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  /// Shows the loaded ad; without one, `failedToShow` follows.
  virtual void Show() = 0;
};

class RewardedAds {
public:
  virtual ~RewardedAds() = default;
  /// Starts the SDK; `done` runs on the main thread when it is ready.
  virtual void Initialize(std::function<void()> done) = 0;
  virtual std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) = 0;
};

} // namespace tf
