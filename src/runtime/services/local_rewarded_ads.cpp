/*
 * Plays out a rewarded ad as a small state machine: a load moves the handle to Loading and then to
 * Loaded or back to Idle, showing moves it to Showing, and the card's close to Done.
 * CreateRewardedAd copies the ad settings into each handle, so a handle keeps the timings it was
 * made with. Handlers are called from deliveries, and each pending delivery of a handle keeps it
 * alive.
 */
#include "runtime/services/local_rewarded_ads.h"

#include <nlohmann/json.hpp>

#include "runtime/core/log.h"
#include "runtime/services/service_settings.h"
#include "runtime/services/sponsor_card.h"

namespace tf {

LocalRewardedAd::LocalRewardedAd(ServiceContext context, LocalAdOptions options, std::string unitId)
    : context_(std::move(context)), options_(options), unitId_(std::move(unitId)) {}

// The event runs on the main thread and keeps this handle alive until then: an ad that is showing
// still reports its reward and close after its owner has moved on to a fresh handle.
void LocalRewardedAd::Deliver(std::function<void(LocalRewardedAd&)> event) {
  context_.Deliver(0, [self = shared_from_this(), event = std::move(event)] { event(*self); });
}

void LocalRewardedAd::Load(const AdRequest& request) {
  if (state_ == State::Showing) {
    Log::Error("Ad unit {}: a load was asked while the ad is showing; ignored", unitId_);
    return;
  }
  // Logged only once the load is accepted, so a load refused while showing leaves no entry in the
  // request log.
  nlohmann::ordered_json line{{"unit", unitId_}, {"extras", request.extras}};
  context_.AppendLine(LocalRewardedAds::kRequestsLog, line.dump());
  state_ = State::Loading;
  uint64_t number = ++loadNumber_;
  bool fill = options_.fill;
  context_.Deliver(options_.loadSeconds, [self = shared_from_this(), number, fill] {
    // With loads 1 and 2 both pending, loadNumber_ is 2, so the answer to load 1 stops here and
    // only load 2 settles the state.
    if (self->loadNumber_ != number || self->state_ != State::Loading) return;
    if (fill) {
      self->state_ = State::Loaded;
      if (self->handlers_.loaded) self->handlers_.loaded();
    } else {
      self->state_ = State::Idle;
      if (self->handlers_.failedToLoad) self->handlers_.failedToLoad("No fill");
    }
  });
}

void LocalRewardedAd::Show() {
  if (state_ != State::Loaded) {
    Deliver([](LocalRewardedAd& ad) {
      if (ad.handlers_.failedToShow) ad.handlers_.failedToShow("The ad is not loaded");
    });
    return;
  }
  // Set at once rather than in the delivery, so a second Show in the same frame takes the failure
  // path above instead of opening another card.
  state_ = State::Showing;
  Deliver([](LocalRewardedAd& ad) {
    if (ad.handlers_.opening) ad.handlers_.opening();
  });
  // The card holds the handle until it has closed; the reward, when earned, comes just before
  // the close.
  auto onClose = [self = shared_from_this()](bool rewarded) {
    self->Deliver([rewarded](LocalRewardedAd& a) {
      // Done comes before the handlers because Load refuses while Showing: the closed handler can
      // then load this same handle again.
      a.state_ = State::Done;
      if (rewarded && a.handlers_.earnedReward) a.handlers_.earnedReward(AdReward{});
      if (a.handlers_.closed) a.handlers_.closed();
    });
  };
  SponsorCard::Open(options_.showSeconds, options_.rewardSeconds, context_.content ? *context_.content : StandInContent{},
                    std::move(onClose));
}

LocalRewardedAds::LocalRewardedAds(ServiceContext context) : context_(std::move(context)) {}

void LocalRewardedAds::Initialize(std::function<void()> done) {
  context_.Deliver(0, [done = std::move(done)] {
    if (done) done();
  });
}

std::shared_ptr<RewardedAd> LocalRewardedAds::CreateRewardedAd(const std::string& unitId) {
  const ServiceSettings& s = *context_.settings;
  LocalAdOptions options{s.Bool("adFill"), s.Number("adLoadSeconds"), float(s.Number("adShowSeconds")),
                         float(s.Number("adRewardSeconds"))};
  // The handle must be owned by a shared_ptr, since Load and Show call shared_from_this, which
  // throws without an owner.
  return std::make_shared<LocalRewardedAd>(context_, options, unitId);
}

} // namespace tf
