#pragma once
// The rewarded-ad stand-in. A load succeeds after `adLoadSeconds` when `adFill` is true and fails
// with "No fill" otherwise; showing opens the sponsor card (sponsor_card.h). Every event is handed
// from the worker thread to the main-thread queue. Every request is appended to "ad_requests.log"
// in the data folder as one JSON object: {"unit": "...", "extras": {"npa": "1"}}.
#include <memory>
#include <string>

#include "runtime/services/rewarded_ads.h"
#include "runtime/services/service_context.h"

namespace tf {

struct LocalAdOptions {
  bool fill = true;
  double loadSeconds = 1;
  float showSeconds = 6;
  float rewardSeconds = 4;
};

class LocalRewardedAd final : public RewardedAd, public std::enable_shared_from_this<LocalRewardedAd> {
public:
  LocalRewardedAd(ServiceContext context, LocalAdOptions options, std::string unitId);

  const std::string& unitId() const override { return unitId_; }
  void SetHandlers(RewardedAdHandlers handlers) override { handlers_ = std::move(handlers); }
  void Load(const AdRequest& request) override;
  bool IsLoaded() const override { return state_ == State::Loaded; }
  void Show() override;

  enum class State { Idle, Loading, Loaded, Showing, Done };
  State state() const { return state_; }

private:
  void Deliver(std::function<void(LocalRewardedAd&)> event);

  ServiceContext context_;
  LocalAdOptions options_;
  std::string unitId_;
  RewardedAdHandlers handlers_;
  State state_ = State::Idle;
  uint64_t loadNumber_ = 0;  // a later load makes an earlier one's answer stale
};

class LocalRewardedAds final : public RewardedAds {
public:
  static constexpr const char* kRequestsLog = "ad_requests.log";
  explicit LocalRewardedAds(ServiceContext context);
  void Initialize(std::function<void()> done) override;
  std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) override;

private:
  ServiceContext context_;
};

} // namespace tf
