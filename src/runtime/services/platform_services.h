#pragma once
// The platform services of one engine run: the settings, the main-thread queue and the worker, and
// one stand-in per platform role (ads, consent dialog, connectivity, game services, store review,
// local notifications, app services, web links, local clock). Game code reaches them through
// `PlatformServices::Get()`; a real SDK would replace one stand-in behind its interface.
//
// At the start of every frame (OnInput) the worker's due jobs run and the queue is drained, so
// every service callback reaches game code on the main thread, before the frame's fixed steps.
//
// Files kept in the data folder: "settings.json", "ad_requests.log" (one JSON object a line),
// "consent.json", "leaderboard.json", "reviews.log", "notifications.json".
#include <filesystem>
#include <memory>

#include "runtime/core/engine_system.h"
#include "runtime/services/app_services.h"
#include "runtime/services/connectivity.h"
#include "runtime/services/consent_dialog.h"
#include "runtime/services/game_services.h"
#include "runtime/services/local_clock.h"
#include "runtime/services/notification_scheduler.h"
#include "runtime/services/rewarded_ads.h"
#include "runtime/services/service_queue.h"
#include "runtime/services/service_settings.h"
#include "runtime/services/stand_in_content.h"
#include "runtime/services/store_review.h"
#include "runtime/services/web_links.h"

namespace tf {

class HttpConnectivity;

struct PlatformServicesConfig {
  ServiceSettings settings;
  /// What the stand-ins show that is the game's (the sponsor card's and the review prompt's words).
  StandInContent content;
  /// Where the stand-ins keep their files (the save file's folder).
  std::filesystem::path dataDir;
  /// The window build (opens web addresses, checks for an audio device).
  bool windowed = false;
};

class PlatformServices final : public EngineSystem {
public:
  explicit PlatformServices(PlatformServicesConfig config);
  ~PlatformServices() override;

  /// The current engine's services; created with the default settings and Paths::DataDir() on
  /// first use when the executable (or a test) did not add them.
  static PlatformServices& Get();
  static PlatformServices* Find();

  void OnInput() override;

  const ServiceSettings& settings() const { return config_.settings; }
  const std::filesystem::path& dataDir() const { return config_.dataDir; }
  bool windowed() const { return config_.windowed; }
  const std::shared_ptr<MainThreadQueue>& queue() const { return queue_; }
  const std::shared_ptr<ServiceWorker>& worker() const { return worker_; }

  RewardedAds& ads() { return *ads_; }
  ConsentDialog& consent() { return *consent_; }
  Connectivity& connectivity() { return *connectivity_; }
  bool connectivityWaiting() const { return connectivity_->waiting(); }
  GameServices& gameServices() { return *gameServices_; }
  StoreReview& storeReview() { return *storeReview_; }
  NotificationScheduler& notifications() { return *notifications_; }
  AppServices& appServices() { return *appServices_; }
  WebLinks& webLinks() { return *webLinks_; }
  /// A privacy policy: a configured web address opens in the browser (webLinks); none (empty)
  /// opens the policy shipped with the game on its in-game page (privacy_page.h).
  static void OpenPrivacyPolicy(const std::string& address);
  LocalClock& clock() { return *clock_; }

  /// Tests: another clock (a FixedClock they move).
  void SetClock(std::unique_ptr<LocalClock> clock) { clock_ = std::move(clock); }
  /// Runs due worker jobs and drains the queue now (what the start of a frame does).
  void Pump();

private:
  PlatformServicesConfig config_;
  std::shared_ptr<MainThreadQueue> queue_;
  std::shared_ptr<ServiceWorker> worker_;
  std::unique_ptr<LocalClock> clock_;
  std::unique_ptr<RewardedAds> ads_;
  std::unique_ptr<ConsentDialog> consent_;
  std::unique_ptr<Connectivity> connectivity_;
  HttpConnectivity* http_ = nullptr;  // the stand-in behind connectivity_, polled each frame
  std::unique_ptr<GameServices> gameServices_;
  std::unique_ptr<StoreReview> storeReview_;
  std::unique_ptr<NotificationScheduler> notifications_;
  std::unique_ptr<AppServices> appServices_;
  std::unique_ptr<WebLinks> webLinks_;
};

} // namespace tf
