// Going to the background (a phone's lifecycle events, focus loss, minimizing) waits for the save
// writer, from the event watch, before the system is told it may go on.
#include "app/background_save_flush.h"

#include <SDL.h>

#include <chrono>

#include <gtest/gtest.h>

#include "save/save_system.h"
#include "save/save_test_support.h"
#include "save/serializator_binary.h"

namespace tf::test {
namespace {

SDL_Event AppEvent(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

SDL_Event WindowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = Uint8(id);
  return e;
}

TEST(BackgroundSaveFlush, KnowsWhichEventsGoToTheBackground) {
  const struct {
    const char* name;
    SDL_Event event;
    bool background;
  } cases[] = {
      {"will enter background", AppEvent(SDL_APP_WILLENTERBACKGROUND), true},
      {"terminating", AppEvent(SDL_APP_TERMINATING), true},
      {"focus lost", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), true},
      {"minimized", WindowEvent(SDL_WINDOWEVENT_MINIMIZED), true},
      {"hidden", WindowEvent(SDL_WINDOWEVENT_HIDDEN), true},
      {"did enter foreground", AppEvent(SDL_APP_DIDENTERFOREGROUND), false},
      {"focus gained", WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), false},
      {"resized", WindowEvent(SDL_WINDOWEVENT_RESIZED), false},
      {"key down", AppEvent(SDL_KEYDOWN), false},
  };
  for (const auto& c : cases) EXPECT_EQ(BackgroundSaveFlush::GoesToBackground(c.event), c.background) << c.name;
}

class BackgroundSaveFlushTest : public StoreTest {
protected:
  BackgroundSaveFlushTest() {
    SDL_Init(SDL_INIT_EVENTS);
    Open();
  }
  ~BackgroundSaveFlushTest() override {
    SaveSystem::Unload();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }
};

TEST_F(BackgroundSaveFlushTest, TheSavesAreOnDiskWhenTheEventHasBeenDelivered) {
  for (const SDL_Event& event : {AppEvent(SDL_APP_WILLENTERBACKGROUND), WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}) {
    // A slow disk: a save not waited for is not on disk yet when the test looks.
    SaveSystem::StartWriter(SaveWriter::Mode::Thread, std::chrono::milliseconds(80));
    const int gold = SaveSystem::GetInt("Gold") + 1;
    SaveSystem::SetInt("Gold", gold);
    SaveSystem::SaveToDisk();
    {
      BackgroundSaveFlush flush;
      SDL_Event copy = event;
      SDL_PushEvent(&copy);
    }
    const DataState onDisk = SerializatorBinary::LoadBinary(SaveFile());
    const SaveData* stored = onDisk.Find("Gold");
    ASSERT_NE(stored, nullptr) << "event " << event.type;
    EXPECT_EQ(SaveSystem::Crypt(*stored->Value), std::to_string(gold)) << "event " << event.type;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
}

} // namespace
} // namespace tf::test
