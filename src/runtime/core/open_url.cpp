/*
 * Logs each request and passes it to SDL, except without an engine or when headless, which still
 * counts as success.
 */
#include "runtime/core/open_url.h"

#include <string>

#include <SDL.h>

#include "runtime/core/engine.h"
#include "runtime/core/log.h"

namespace tf {

bool OpenUrl(std::string_view address) {
  Engine* engine = Engine::TryCurrent();
  if (!engine || engine->config().headless) {
    Log::Info("Open URL {} (headless: not opened)", address);
    return true;
  }
  Log::Info("Open URL {}", address);
  // SDL needs a null-terminated string, which a string_view does not guarantee.
  std::string text(address);
  if (SDL_OpenURL(text.c_str()) != 0) {
    Log::Error("Cannot open the address {}: {}", address, SDL_GetError());
    return false;
  }
  return true;
}

} // namespace tf
