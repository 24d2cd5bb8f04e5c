/*
 * Builds the object that carries the run's service controllers and registers the builder that puts
 * the consent controller into its own scene.
 */
#include "services/install_services.h"

#include "runtime/core/engine.h"
#include "runtime/core/scene.h"
#include "runtime/core/scene_table.h"
#include "services/admanegerlvl.h"
#include "services/gdpr.h"
#include "services/halden_notifications.h"
#include "services/in_app_review_manager.h"
#include "services/leadermaneger.h"
#include "services/servicescheker.h"

namespace tf {

GameObject* InstallServiceControllers() {
  GameObject* services = CreateObject("Services");
  MarkPersistent(*services);
  // Components that read settings or the save store as they are created do so during these calls,
  // so both must be ready beforehand.
  services->AddComponent<admanegerlvl>();
  services->AddComponent<leadermaneger>();
  services->AddComponent<InAppReviewManager>();
  services->AddComponent<HaldenNotifications>();
  services->AddComponent<servicescheker>();
  return services;
}

void RegisterConsentScene() {
  // Without this flag a second call would add another builder, and the scene would create two
  // consent controllers.
  static bool done = false;
  if (done) return;
  done = true;
  SceneTable::AddBuilder("gdbr", [](Scene&) { CreateObject("GDPR")->AddComponent<GDPR>(); });
}

} // namespace tf
