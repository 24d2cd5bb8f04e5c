#pragma once
// The service controllers of a run, on one persistent object "Services": the ads controller, the
// leaderboard controller, the review prompt, the daily reminders and the start-up check. The
// consent controller belongs to the scene "gdbr" (RegisterConsentScene). The save store must be
// open, and the engine's PlatformServices added (else the defaults are used).
namespace tf {

class GameObject;

/// The consent scene's name: the game passes through it at start, after the splash.
inline constexpr const char* kConsentScene = "gdbr";

GameObject* InstallServiceControllers();
/// Adds the consent controller to the scene "gdbr". Idempotent.
void RegisterConsentScene();

} // namespace tf
