#include "runtime/services/platform_services.h"

#include "runtime/core/engine.h"
#include "runtime/core/paths.h"
#include "runtime/services/fetch_connectivity.h"
#include "runtime/services/http_connectivity.h"
#include "runtime/services/local_app_services.h"
#include "runtime/services/local_consent_dialog.h"
#include "runtime/services/local_game_services.h"
#include "runtime/services/local_rewarded_ads.h"
#include "runtime/services/local_store_review.h"
#include "runtime/services/privacy_page.h"
#include "runtime/services/schedule_file_notifications.h"
#include "runtime/services/system_web_links.h"

namespace tf {
namespace {

bool UseThreads(const ServiceSettings& settings) {
#ifdef __EMSCRIPTEN__
  (void)settings;
  return false;  // the browser build has no threads
#else
  return settings.Bool("serviceThreads");
#endif
}

} // namespace

PlatformServices::PlatformServices(PlatformServicesConfig config)
    : config_(std::move(config)),
      queue_(std::make_shared<MainThreadQueue>()),
      worker_(std::make_shared<ServiceWorker>(UseThreads(config_.settings))) {
  // A "clock" setting that parses as a local time gives a fixed clock; otherwise the system clock
  // is used.
  if (auto fixed = ParseLocalDateTime(config_.settings.Text("clock"))) clock_ = std::make_unique<FixedClock>(*fixed);
  else clock_ = std::make_unique<SystemClock>();
  ServiceContext context{queue_, worker_, config_.dataDir, &config_.settings, &config_.content};
  ads_ = std::make_unique<LocalRewardedAds>(context);
  consent_ = std::make_unique<LocalConsentDialog>(context);
#ifdef __EMSCRIPTEN__
  connectivity_ = std::make_unique<FetchConnectivity>(context);  // the browser's fetch, no sockets
#else
  // The probe never holds a frame: it has a thread of its own in every run, headless too.
  auto http = std::make_unique<HttpConnectivity>(context);
  // Taken before the move, which leaves http null. connectivity_ is the owner; this pointer only
  // serves the polling in Pump.
  http_ = http.get();
  connectivity_ = std::move(http);
#endif
  gameServices_ = std::make_unique<LocalGameServices>(context, [this] { return clock_->Now(); });
  storeReview_ = std::make_unique<LocalStoreReview>(context, [this] { return clock_->Now(); });
  notifications_ = std::make_unique<ScheduleFileNotifications>(config_.dataDir / ScheduleFileNotifications::kFileName);
  appServices_ = std::make_unique<LocalAppServices>(context, config_.windowed);
  webLinks_ = std::make_unique<SystemWebLinks>(config_.windowed);
}

// Jobs still queued hold the queue and the worker by shared handle; the stand-ins go first, then
// the worker's thread is joined.
PlatformServices::~PlatformServices() = default;

PlatformServices* PlatformServices::Find() {
  Engine* engine = Engine::TryCurrent();
  return engine ? engine->Get<PlatformServices>() : nullptr;
}

PlatformServices& PlatformServices::Get() {
  if (PlatformServices* s = Find()) return *s;
  PlatformServicesConfig config;
  config.dataDir = Paths::DataDir();
  config.windowed = !Engine::Current().config().headless;
  return *Engine::Current().Add(std::make_unique<PlatformServices>(std::move(config)));
}

void PlatformServices::OnInput() { Pump(); }

void PlatformServices::Pump() {
  Engine* engine = Engine::TryCurrent();
  // The drain comes last so that whatever the earlier steps have put in the queue reaches game
  // code in this same frame. Without an engine the worker is given time 0.
  worker_->RunDue(engine ? engine->unscaledTime() : 0);
  if (http_) http_->Poll();
  queue_->Drain();
}

// An empty address does not go through Get, so opening the shipped page does not itself create the
// services.
void PlatformServices::OpenPrivacyPolicy(const std::string& address) {
  if (!address.empty()) Get().webLinks().Open(address);
  else PrivacyPage::Open();
}

} // namespace tf
