// Applying queued input events frame by frame.
#include <gtest/gtest.h>

#include "runtime/input/input_state.h"

namespace tf {
namespace {

using Kind = InputEvent::Kind;
InputEvent Down(float x, float y) { return {Kind::PointerDown, {x, y}, SDL_SCANCODE_UNKNOWN}; }
InputEvent Move(float x, float y) { return {Kind::PointerMove, {x, y}, SDL_SCANCODE_UNKNOWN}; }
InputEvent Up(float x, float y) { return {Kind::PointerUp, {x, y}, SDL_SCANCODE_UNKNOWN}; }
InputEvent Cancel() { return {Kind::PointerCancel, {}, SDL_SCANCODE_UNKNOWN}; }
InputEvent Key(Kind k, SDL_Scancode s) { return {k, {}, s}; }

TEST(InputStateTest, TapSpreadsOverTwoFrames) {
  InputState s;
  s.Queue(Down(10, 20));
  s.Queue(Up(12, 20));
  s.BeginFrame();
  EXPECT_TRUE(s.pointerWentDown());
  EXPECT_TRUE(s.pointerHeld());
  EXPECT_EQ(s.touchCount(), 1);
  EXPECT_EQ(s.touch().phase, TouchPhase::Began);
  EXPECT_EQ(s.queuedCount(), 1u);  // the release waits
  s.BeginFrame();
  EXPECT_FALSE(s.pointerHeld());
  EXPECT_TRUE(s.pointerWentUp());
  EXPECT_EQ(s.touchCount(), 1);  // the lifted finger is still listed in its last frame
  EXPECT_EQ(s.touch().phase, TouchPhase::Ended);
  EXPECT_EQ(s.pointerPosition(), (Vec2{12, 20}));
  EXPECT_EQ(s.touch().deltaPosition, (Vec2{2, 0}));
  s.BeginFrame();
  EXPECT_EQ(s.touchCount(), 0);
  EXPECT_FALSE(s.pointerWentUp());
}

TEST(InputStateTest, PhasesOfAHeldFinger) {
  InputState s;
  s.Queue(Down(0, 0));
  s.BeginFrame();
  s.Queue(Move(5, 0));
  s.Queue(Move(5, 7));
  s.BeginFrame();
  EXPECT_EQ(s.touch().phase, TouchPhase::Moved);
  EXPECT_EQ(s.touch().deltaPosition, (Vec2{5, 7}));  // moves of a frame add up
  s.BeginFrame();
  EXPECT_EQ(s.touch().phase, TouchPhase::Stationary);
  EXPECT_EQ(s.touch().deltaPosition, (Vec2{0, 0}));
  s.Queue(Cancel());
  s.BeginFrame();
  EXPECT_EQ(s.touch().phase, TouchPhase::Canceled);
  EXPECT_TRUE(s.pointerCanceled());
  EXPECT_EQ(s.pointerPosition(), (Vec2{5, 7}));  // a cancel has no position of its own
}

TEST(InputStateTest, HoverMovesThePointerWithoutATouch) {
  InputState s;
  s.Queue(Move(100, 200));
  s.BeginFrame();
  EXPECT_EQ(s.touchCount(), 0);
  EXPECT_EQ(s.pointerPosition(), (Vec2{100, 200}));
  EXPECT_EQ(s.pointerDelta(), (Vec2{0, 0}));  // only drags have a delta
  s.Queue(Down(110, 200));
  s.BeginFrame();
  EXPECT_EQ(s.touch().deltaPosition, (Vec2{0, 0}));  // a press starts without movement
}

TEST(InputStateTest, ReleaseThenPressInOneFrameWaitsForTheNext) {
  InputState s;
  s.Queue(Down(0, 0));
  s.BeginFrame();
  s.Queue(Up(0, 0));
  s.Queue(Down(50, 50));
  s.Queue(Move(60, 60));
  s.BeginFrame();
  EXPECT_TRUE(s.pointerWentUp());
  EXPECT_FALSE(s.pointerHeld());
  EXPECT_EQ(s.appliedEvents(), (std::vector<InputEvent>{Up(0, 0)}));
  s.BeginFrame();
  EXPECT_TRUE(s.pointerWentDown());
  EXPECT_EQ(s.pointerPosition(), (Vec2{60, 60}));  // the events after the press follow it
}

TEST(InputStateTest, StrayReleasesAndRepeatedPressesAreHarmless) {
  InputState s;
  s.Queue(Up(1, 1));
  s.Queue(Cancel());
  s.BeginFrame();
  EXPECT_FALSE(s.pointerWentUp());
  EXPECT_EQ(s.queuedCount(), 0u);
  s.Queue(Down(0, 0));
  s.BeginFrame();
  s.Queue(Down(3, 4));  // a second press while held is only a move
  s.BeginFrame();
  EXPECT_FALSE(s.pointerWentDown());
  EXPECT_EQ(s.touch().phase, TouchPhase::Moved);
}

TEST(InputStateTest, KeysGoDownAndUpInSeparateFrames) {
  InputState s;
  s.Queue(Key(Kind::KeyDown, SDL_SCANCODE_ESCAPE));
  s.Queue(Key(Kind::KeyUp, SDL_SCANCODE_ESCAPE));
  s.Queue(Key(Kind::KeyDown, SDL_SCANCODE_SPACE));
  s.BeginFrame();
  EXPECT_TRUE(s.keyWentDown(SDL_SCANCODE_ESCAPE));
  EXPECT_TRUE(s.keyHeld(SDL_SCANCODE_ESCAPE));
  EXPECT_FALSE(s.keyHeld(SDL_SCANCODE_SPACE));  // waits behind the release, order is kept
  s.BeginFrame();
  EXPECT_TRUE(s.keyWentUp(SDL_SCANCODE_ESCAPE));
  EXPECT_FALSE(s.keyWentDown(SDL_SCANCODE_ESCAPE));
  EXPECT_TRUE(s.keyWentDown(SDL_SCANCODE_SPACE));
  s.Queue(Key(Kind::KeyDown, SDL_SCANCODE_SPACE));  // already held: no second "down"
  s.BeginFrame();
  EXPECT_FALSE(s.keyWentDown(SDL_SCANCODE_SPACE));
  EXPECT_TRUE(s.keyHeld(SDL_SCANCODE_SPACE));
}

} // namespace
} // namespace tf
