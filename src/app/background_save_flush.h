#pragma once
// Going to the background waits for the save writer: a phone may end an app in the background
// without a word, so what was saved must be on disk before the app gets there. SDL delivers the
// app's lifecycle events (SDL_APP_WILLENTERBACKGROUND, SDL_APP_TERMINATING) to event watches the
// moment the system sends them, and the system may go on only once they return, so the wait runs
// in an event watch rather than in the frame's event loop; focus loss, minimizing and hiding (the
// desktop's and the browser's ways of going to the background) go the same way.
//
// The watch may run on the thread SDL gets the system's call on (phones): it only waits for the
// writer (SaveSystem::FlushSaves), which is safe from there.
union SDL_Event;

namespace tf {

class BackgroundSaveFlush {
public:
  /// Adds the event watch; the destructor removes it.
  BackgroundSaveFlush();
  ~BackgroundSaveFlush();
  BackgroundSaveFlush(const BackgroundSaveFlush&) = delete;
  BackgroundSaveFlush& operator=(const BackgroundSaveFlush&) = delete;

  /// True for the events after which the game is in the background, or is ended there.
  static bool GoesToBackground(const SDL_Event& e);

private:
  static int Watch(void* userdata, SDL_Event* e);
};

} // namespace tf
