#include "app/device_vibration.h"

#include <cstdint>

#include "player/vibration.h"
#include "runtime/core/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <vector>

#include <SDL.h>
#endif

namespace tf {
namespace {

#ifdef __EMSCRIPTEN__

// Browsers without the Vibration API (desktop Safari, most desktops) simply do nothing.
EM_JS(void, BrowserVibrate, (int milliseconds), {
  if (typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function') navigator.vibrate(milliseconds);
});

void Install() { Vibration::SetBackend([](int32_t milliseconds) { BrowserVibrate(milliseconds); }); }

#else

constexpr float kHapticStrength = 0.75f;  // 0..1 of a haptic device's rumble
constexpr uint16_t kRumbleStrength = 0xC000;  // of 0xFFFF, both motors of a controller

// The devices opened so far, reopened when the number of joysticks changes (plugged in or out).
struct RumbleDevices {
  int joysticks = -1;
  std::vector<SDL_GameController*> controllers;
  std::vector<SDL_Haptic*> haptics;

  void Close() {
    for (SDL_GameController* c : controllers) SDL_GameControllerClose(c);
    for (SDL_Haptic* h : haptics) SDL_HapticClose(h);
    controllers.clear();
    haptics.clear();
  }

  void Refresh() {
    SDL_GameControllerUpdate();
    const int count = SDL_NumJoysticks();
    if (count == joysticks) return;
    Close();
    joysticks = count;
    for (int i = 0; i < count; ++i)
      if (SDL_IsGameController(i))
        if (SDL_GameController* c = SDL_GameControllerOpen(i)) controllers.push_back(c);
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
      SDL_Haptic* h = SDL_HapticOpen(i);
      if (!h) continue;
      if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) haptics.push_back(h);
      else SDL_HapticClose(h);
    }
    if (!controllers.empty() || !haptics.empty())
      Log::Info("Vibration: {} controller(s), {} haptic device(s)", controllers.size(), haptics.size());
  }

  void Rumble(int32_t milliseconds) {
    Refresh();
    bool any = false;
    for (SDL_GameController* c : controllers)
      any = SDL_GameControllerRumble(c, kRumbleStrength, kRumbleStrength, uint32_t(milliseconds)) == 0 || any;
    if (any) return;  // a controller that rumbles is felt; no second buzz from the same pad
    for (SDL_Haptic* h : haptics) SDL_HapticRumblePlay(h, kHapticStrength, uint32_t(milliseconds));
  }
};

void Install() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) != 0) {
    Log::Info("Vibration: no controller or haptic support ({}); requests are only counted", SDL_GetError());
    return;
  }
  static RumbleDevices devices;  // lives as long as the program: the backend below refers to it
  Vibration::SetBackend([](int32_t milliseconds) { devices.Rumble(milliseconds); });
}

#endif

} // namespace

void InstallDeviceVibration() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  Install();
}

} // namespace tf
