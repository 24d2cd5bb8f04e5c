/*
 * Loads, shows and replaces the two rewarded ads and turns their events into coins, a revival and
 * restored labels. Showing an ad switches the labels off and records their state in texts and
 * activations; the handlers set in Request start the routines that pay and restore. The static
 * show functions go through the live controller and request a replacement right after the show.
 * Frame waits set the order: rewards after one frame, the restore after two.
 */
#include "platform/admanegerlvl.h"

#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/time.h"
#include "runtime/services/platform_services.h"
#include "runtime/ui/text.h"
#include "save/save_system.h"
#include "save/serialization_management.h"
#include "platform/reward_targets.h"

namespace tf {

TF_REGISTER_COMPONENT(admanegerlvl)

OnePerRun<admanegerlvl> admanegerlvl::live_;

admanegerlvl* admanegerlvl::current() { return live_.Get(); }

void admanegerlvl::OnCreate() { live_.Claim(*this); }

void admanegerlvl::Start() {
  // A copy that does not hold live_ stops here, before it initialises the ads or requests one.
  if (!live_.IsLive(*this)) return;
  PlatformServices::Get().ads().Initialize([] {});
  RequestRewarded();
  RequestRewardedRepair();
}

AdRequest admanegerlvl::BuildRequest() {
  AdRequest request;
  if (SaveSystem::HasKey("Personalize") && SaveSystem::GetString("Personalize") == "No")
    request.extras.emplace(std::string_view("npa"), std::string_view("1"));
  return request;
}

void admanegerlvl::RequestRewarded() { Request(Kind::Coins); }
void admanegerlvl::RequestRewardedRepair() { Request(Kind::Repair); }

void admanegerlvl::Request(Kind kind) {
  PlatformServices& services = PlatformServices::Get();
  const ServiceSettings& settings = services.settings();
  std::string unit = settings.Text(kind == Kind::Coins ? "rewardedCoinsAdUnit" : "rewardedRepairAdUnit");
  std::shared_ptr<RewardedAd> ad = services.ads().CreateRewardedAd(unit);
  Ref<admanegerlvl> self = this;
  RewardedAdHandlers handlers;
  // A failed load is only logged; the next show call requests again, as does a consent change that
  // alters the extras.
  handlers.failedToLoad = [unit](const std::string& error) { Log::Info("Ad unit {} failed to load: {}", unit, error); };
  handlers.failedToShow = [self](const std::string&) {
    if (self) self->StartRoutine(self->Restore());
  };
  handlers.closed = [self] {
    if (self) self->StartRoutine(self->Restore());
  };
  // Closing the ad starts a Restore too. With no new show in between, the second one finds both
  // lists empty and only sets the time scale again.
  handlers.earnedReward = [self, kind](const AdReward&) {
    if (!self) return;
    self->StartRoutine(kind == Kind::Coins ? self->PayCoins() : self->Revive());
    self->StartRoutine(self->Restore());
  };
  // Handlers go in before Load, so an early failure already finds its handler.
  ad->SetHandlers(std::move(handlers));
  (kind == Kind::Coins ? Rewarded : Rewardedrepair) = ad;
  AdRequest request = BuildRequest();
  (kind == Kind::Coins ? coinsRequest_ : repairRequest_) = request;
  ad->Load(request);
}

// Comparing the extras avoids a reload when the same answer is stored again. A change from "Yes"
// to "No" turns empty extras into "npa" = "1", so both ads are requested anew; a kind with no
// handle yet is skipped.
void admanegerlvl::ConsentChanged() {
  AdRequest now = BuildRequest();
  if (Rewarded && coinsRequest_.extras != now.extras) RequestRewarded();
  if (Rewardedrepair && repairRequest_.extras != now.extras) RequestRewardedRepair();
}

void admanegerlvl::showrewarded() {
  if (admanegerlvl* c = current()) {
    c->Show(Kind::Coins);
    c->RequestRewarded();
  }
}

void admanegerlvl::showrewardedrepair() {
  if (admanegerlvl* c = current()) {
    c->Show(Kind::Repair);
    c->RequestRewardedRepair();
  } else {
    // Nobody can show it: the halted run must not stay frozen.
    Time::SetTimeScale(1);
  }
}

void admanegerlvl::Show(Kind kind) {
  std::shared_ptr<RewardedAd>& ad = kind == Kind::Coins ? Rewarded : Rewardedrepair;
  if (!ad || !ad->IsLoaded()) {
    if (kind == Kind::Repair) Time::SetTimeScale(1);
    return;  // the caller requests a fresh one
  }
  SwitchLabelsOff();
  ++adsShown;
  Log::Info("Showing the {} ad (frame {})", kind == Kind::Coins ? "coins" : "repair", Time::frameCount());
  ad->Show();
}

void admanegerlvl::SwitchLabelsOff() {
  // Labels still waiting for a restore from an earlier ad keep the state recorded then.
  for (Text* label : Engine::Current().FindAll<Text>()) {
    bool known = false;
    // A listed label is already off for an earlier ad. Listing it twice would record false, and
    // Restore, going in order, would leave it off.
    for (const Ref<Text>& t : texts) known = known || t.Get() == label;
    if (known) continue;
    // The two lists run in parallel: index i in activations belongs to index i in texts.
    texts.push_back(label);
    activations.push_back(label->enabled());
  }
  for (const Ref<Text>& t : texts)
    if (t) t->SetEnabled(false);
}

Routine admanegerlvl::PayCoins() {
  co_await WaitFrames{1};
  // The balance is read after the wait, so coins gained or spent during that frame are kept.
  SerializationManagement::SetCoins(SerializationManagement::Coins() + coinsReward);
  for (CoinsLabelOwner* menu : Engine::Current().FindAll<CoinsLabelOwner>()) menu->updategemtext();
}

Routine admanegerlvl::Revive() {
  co_await WaitFrames{1};
  if (RewardedRepairTarget* run = Engine::Current().FindFirst<RewardedRepairTarget>()) run->Repairadscompleted();
}

Routine admanegerlvl::Restore() {
  // One frame longer than PayCoins and Revive, so a reward started by the same event runs before
  // the labels and the time scale return.
  co_await WaitFrames{2};
  for (size_t i = 0; i < texts.size(); ++i)
    if (texts[i]) texts[i]->SetEnabled(activations[i]);
  // Both lists are emptied together, so the next ad records the labels' states afresh.
  texts.clear();
  activations.clear();
  Time::SetTimeScale(1);
}

} // namespace tf
