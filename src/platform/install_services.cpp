/*
 * Builds the shared object that carries the platform controllers, and registers a builder that
 * puts the consent controller into its own scene.
 */
#include "platform/install_services.h"

#include "runtime/core/engine.h"
#include "runtime/core/scene.h"
#include "runtime/core/scene_table.h"
#include "platform/admanegerlvl.h"
#include "platform/gdpr.h"
#include "platform/halden_notifications.h"
#include "platform/in_app_review_manager.h"
#include "platform/leadermaneger.h"
#include "platform/servicescheker.h"

namespace tf {

GameObject* InstallServiceControllers() {
  GameObject* services = CreateObject("Services");
  MarkPersistent(*services);
  services->AddComponent<admanegerlvl>();
  services->AddComponent<leadermaneger>();
  services->AddComponent<InAppReviewManager>();
  services->AddComponent<HaldenNotifications>();
  services->AddComponent<servicescheker>();
  return services;
}

void RegisterConsentScene() {
  // Shared by all calls for the whole process: later ones return before AddBuilder, so this
  // function adds its builder once.
  static bool done = false;
  if (done) return;
  done = true;
  SceneTable::AddBuilder(kConsentScene, [](Scene&) { CreateObject("GDPR")->AddComponent<GDPR>(); });
}

} // namespace tf
