// Translating SDL events: the mouse and touch share one pointer, the first one down wins.
#include <vector>

#include <gtest/gtest.h>

#include "runtime/input/sdl_input.h"

namespace tf {
namespace {

using Kind = InputEvent::Kind;

// Value-initialising the event zeroes the fields not set here, so a test depends on nothing but
// its arguments. The default which of 0 stands for an ordinary mouse; passing SDL_TOUCH_MOUSEID
// marks the event as one SDL made from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.x = x;
  e.button.y = y;
  e.button.button = button;
  e.button.which = which;
  return e;
}
SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.which = which;
  return e;
}
// Finger coordinates are fractions of the window from 0 to 1, unlike the pixel coordinates of the
// mouse helpers. The default device differs from SDL_MOUSE_TOUCHID, so the event counts as a real
// touch unless a test says otherwise.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
SDL_Event KeyEvent(Uint32 type, SDL_Scancode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = key;
  e.key.repeat = repeat;
  return e;
}
SDL_Event FocusLost() {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  return e;
}

class SdlInputTest : public ::testing::Test {
protected:
  // One translator serves the whole test, so what is held after one call decides what the next one
  // yields. An event can add no output, one or several; each output is appended in order. The
  // window size is fixed at 540 x 1080, which the expected positions rely on.
  void Feed(const SDL_Event& e) {
    translator.Translate(e, {540, 1080}, [this](const InputEvent& out) { events.push_back(out); });
  }
  std::vector<Kind> Kinds() const {
    std::vector<Kind> k;
    for (const InputEvent& e : events) k.push_back(e.kind);
    return k;
  }
  SdlInputTranslator translator;
  std::vector<InputEvent> events;
};

TEST_F(SdlInputTest, MouseDragIsThePointer) {
  // Motion with no button down is still reported, as a PointerMove ahead of the PointerDown.
  Feed(MouseMotion(5, 6));
  Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
  Feed(MouseMotion(15, 25));
  Feed(MouseButton(SDL_MOUSEBUTTONUP, 16, 26));
  EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::PointerMove, Kind::PointerDown, Kind::PointerMove, Kind::PointerUp}));
  EXPECT_EQ(events[1].position, (Vec2{10, 20}));
  EXPECT_EQ(events[3].position, (Vec2{16, 26}));
}

TEST_F(SdlInputTest, FingerPositionsScaleToTheWindow) {
  // The fractions are multiplied by the window size: 0.5 * 540 = 270 and 0.25 * 1080 = 270, so the
  // first expected position is (270, 270).
  Feed(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
  Feed(Finger(SDL_FINGERMOTION, 7, 0.75f, 0.5f));
  Feed(Finger(SDL_FINGERUP, 7, 1.0f, 1.0f));
  ASSERT_EQ(Kinds(), (std::vector<Kind>{Kind::PointerDown, Kind::PointerMove, Kind::PointerUp}));
  EXPECT_EQ(events[0].position, (Vec2{270, 270}));
  EXPECT_EQ(events[1].position, (Vec2{405, 540}));
  EXPECT_EQ(events[2].position, (Vec2{540, 1080}));
}

TEST_F(SdlInputTest, FirstTouchWinsOverOtherFingersAndTheMouse) {
  Feed(Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f));
  Feed(Finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f));  // a second finger: ignored
  Feed(Finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f));
  Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1));  // the real mouse: ignored while the finger holds
  Feed(MouseMotion(2, 2));
  Feed(Finger(SDL_FINGERUP, 2, 0.8f, 0.8f));
  // Finger 1 began the press, so its release is the one that ends it. The five events in between
  // leave no trace, not even a PointerMove.
  Feed(Finger(SDL_FINGERUP, 1, 0.2f, 0.2f));
  EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::PointerDown, Kind::PointerUp}));
  Feed(MouseButton(SDL_MOUSEBUTTONUP, 1, 1));  // release of the ignored press: nothing
  Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 3, 3));
  Feed(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));  // now the mouse holds: the finger is ignored
  // The list was not cleared since the first check, so it holds the finger's press and release
  // followed by the new mouse press alone.
  EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::PointerDown, Kind::PointerUp, Kind::PointerDown}));
}

TEST_F(SdlInputTest, SyntheticEventsAndOtherButtonsAreDropped) {
  Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));  // made from a touch
  Feed(MouseMotion(2, 2, SDL_TOUCH_MOUSEID));
  Feed(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));  // made from the mouse
  // A real mouse this time, dropped because of its button: the left one alone drives the pointer.
  Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT));
  EXPECT_TRUE(events.empty());
}

TEST_F(SdlInputTest, KeysWithoutRepeats) {
  Feed(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK));
  // Dropped because repeat is non-zero, which leaves one KeyDown for each KeyUp.
  Feed(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK, 1));  // auto-repeat
  Feed(KeyEvent(SDL_KEYUP, SDL_SCANCODE_AC_BACK));
  EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::KeyDown, Kind::KeyUp}));
  EXPECT_EQ(events[0].key, SDL_SCANCODE_AC_BACK);
  EXPECT_TRUE(SdlInputTranslator::IsBackKey(SDL_SCANCODE_ESCAPE));
  EXPECT_TRUE(SdlInputTranslator::IsBackKey(SDL_SCANCODE_AC_BACK));
  EXPECT_FALSE(SdlInputTranslator::IsBackKey(SDL_SCANCODE_BACKSPACE));
}

TEST_F(SdlInputTest, FocusLossCancelsThePressAndReleasesKeys) {
  Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1));
  Feed(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
  Feed(FocusLost());
  // One focus event yields two outputs, the pointer's cancel first and then a KeyUp for the key
  // still down.
  EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::PointerDown, Kind::KeyDown, Kind::PointerCancel, Kind::KeyUp}));
  events.clear();
  Feed(MouseButton(SDL_MOUSEBUTTONUP, 1, 1));  // its release after the cancel: nothing
  // Nothing is held any more, so a second focus loss has nothing to cancel or release.
  Feed(FocusLost());
  EXPECT_TRUE(events.empty());
  // A finger would be ignored if the mouse still held the pointer, so this press getting through
  // proves that the cancel ended the hold.
  Feed(Finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f));  // the pointer is free again
  EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::PointerDown}));
}

} // namespace
} // namespace tf
