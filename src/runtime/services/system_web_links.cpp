/*
 * Checks the address before looking at the mode, so a headless run refuses the same addresses as a
 * windowed one.
 */
#include "runtime/services/system_web_links.h"

#include <SDL.h>

#include "runtime/core/log.h"
#include "runtime/services/service_settings.h"

namespace tf {

bool SystemWebLinks::Open(const std::string& address) {
  if (!IsWebAddress(address)) {
    Log::Error("Refused to open '{}': only http and https addresses are opened", address);
    return false;
  }
  if (!windowed_) {
    Log::Info("Open {} (headless: not opened)", address);
    return true;
  }
  // Zero means the request was handed over, not that the page loaded.
  if (SDL_OpenURL(address.c_str()) != 0) {
    Log::Error("Cannot open {}: {}", address, SDL_GetError());
    return false;
  }
  Log::Info("Opened {}", address);
  return true;
}

} // namespace tf
