#pragma once
// Opens a web address in the system browser (SDL_OpenURL). A headless run has no browser: it only
// logs the address. Every request is logged, so a test or a player's log shows what was opened.
#include <string_view>

namespace tf {

/// Returns false (and logs why) when the system refused the address.
bool OpenUrl(std::string_view address);

} // namespace tf
