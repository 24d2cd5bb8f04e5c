/*
 * Keeps an SDL event watch registered for as long as the object lives; a matching event blocks
 * inside the watch until pending saves are flushed.
 */
#include "app/background_save_flush.h"

#include <SDL.h>

#include "save/save_system.h"

namespace tf {

BackgroundSaveFlush::BackgroundSaveFlush() { SDL_AddEventWatch(Watch, this); }

// SDL finds the watch by function and userdata together, so both must match the constructor's.
BackgroundSaveFlush::~BackgroundSaveFlush() { SDL_DelEventWatch(Watch, this); }

bool BackgroundSaveFlush::GoesToBackground(const SDL_Event& e) {
  switch (e.type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_TERMINATING:
      return true;
    case SDL_WINDOWEVENT:
      // Hidden: also a browser tab put behind another.
      return e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
             e.window.event == SDL_WINDOWEVENT_HIDDEN;
    default:
      return false;
  }
}

int BackgroundSaveFlush::Watch(void*, SDL_Event* e) {
  // Events can arrive while no store is loaded.
  if (e && GoesToBackground(*e) && SaveSystem::loaded()) SaveSystem::FlushSaves();
  return 0;  // an event watch's result is ignored
}

} // namespace tf
