#pragma once
// `admanegerlvl`: the one ads controller of the app. It keeps two rewarded ads loaded — the coins
// ad of the main menu (pays `coinsReward` coins) and the repair ad of a lost level run (revives
// it) — and asks for non-personalised ads ("npa" = "1") when the stored consent "Personalize" is
// "No". While an ad is on screen every enabled text label of the scene is switched off; they come
// back two frames after the ad has gone (also when it failed to show), and the time scale
// returns to 1.
//
// The first controller becomes `current()` and survives scene loads; a later copy destroys
// itself without requesting anything. Ad events reach it on the main thread; each work item
// waits whole frames in a routine of the controller, so nothing runs once the controller is gone.
#include <memory>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/one_per_run.h"
#include "runtime/core/ref.h"
#include "runtime/core/routine.h"
#include "runtime/services/rewarded_ads.h"

namespace tf {

class Text;

class admanegerlvl final : public Component {
  TF_COMPONENT(admanegerlvl)
public:
  template <class F> static void Fields(F& f) { f.Field("coinsReward", &admanegerlvl::coinsReward).Range(0, 1'000'000); }

  int32_t coinsReward = 200;  // coins the coins ad pays

  std::shared_ptr<RewardedAd> Rewarded;        // the coins ad (a new handle on every request)
  std::shared_ptr<RewardedAd> Rewardedrepair;  // the repair ad
  std::vector<Ref<Text>> texts;                // labels switched off for the ad on screen
  std::vector<bool> activations;               // whether each was enabled before

  /// The live controller, or null.
  static admanegerlvl* current();
  /// Shows the coins ad (when one is loaded), then requests a fresh one.
  static void showrewarded();
  /// Shows the repair ad (the caller has halted the game); without a loaded ad the time scale
  /// goes back to 1 at once. Then requests a fresh one.
  static void showrewardedrepair();

  /// The request the stored consent calls for: "npa" = "1" when "Personalize" is "No".
  static AdRequest BuildRequest();
  void RequestRewarded();
  void RequestRewardedRepair();
  /// The stored consent changed: ads already loaded under the old answer are requested again
  /// with the new one, so the next ad shown honours it.
  void ConsentChanged();

  /// Ads shown by this controller so far (the run report counts them).
  int adsShown = 0;

  void OnCreate() override;
  void Start() override;

private:
  enum class Kind { Coins, Repair };
  void Request(Kind kind);
  void Show(Kind kind);
  void SwitchLabelsOff();
  Routine PayCoins();
  Routine Revive();
  Routine Restore();

  AdRequest coinsRequest_, repairRequest_;  // what the current handles were loaded with
  static OnePerRun<admanegerlvl> live_;
};

} // namespace tf
