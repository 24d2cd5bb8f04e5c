// The input system in a running engine: scripted input reaches game code in the next frame.
#include <SDL_events.h>
#include <gtest/gtest.h>

#include "runtime/input/input.h"
#include "support/engine_harness.h"

namespace tf::test {
namespace {

// Records what game code sees in Update.
class InputProbe : public Component {
  TF_COMPONENT(InputProbe)
public:
  void Update() override {
    touches.push_back(Input::touchCount());
    if (Input::touchCount() > 0) phases.push_back(Input::GetTouch(0).phase);
    if (Input::GetBackKeyDown()) ++backPresses;
  }
  std::vector<int> touches;
  std::vector<TouchPhase> phases;
  int backPresses = 0;
};
TF_REGISTER_COMPONENT(InputProbe)

using InputTest = EngineTest;

TEST_F(InputTest, ScriptedDragIsSeenFrameByFrame) {
  auto* probe = Spawn<InputProbe>();
  Input::InjectPointerDown({100, 100});
  Step();
  Input::InjectPointerMove({120, 100});
  Step();
  Step();
  Input::InjectPointerUp({120, 100});
  Step();
  Step();
  EXPECT_EQ(probe->touches, (std::vector<int>{1, 1, 1, 1, 0}));
  EXPECT_EQ(probe->phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary,
                                                    TouchPhase::Ended}));
  EXPECT_EQ(Input::mousePosition(), (Vec2{120, 100}));
}

TEST_F(InputTest, BackKeyCountsOncePerPress) {
  auto* probe = Spawn<InputProbe>();
  Input::InjectBackKey();
  Step(3);
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  Input::HandleSdlEvent(e);
  Step();
  EXPECT_TRUE(Input::GetBackKey());
  Step();
  EXPECT_EQ(probe->backPresses, 2);
}

TEST_F(InputTest, MouseFromTheWindowAndTheCanvasPoint) {
  Input::SetViewport(Viewport::Letterbox({1000, 1080}));
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 500;
  e.motion.y = 1080;
  Input::HandleSdlEvent(e);
  Step();
  EXPECT_EQ(Input::mousePosition(), (Vec2{500, 1080}));
  EXPECT_EQ(Input::ScreenToCanvas(Input::mousePosition()), (Vec2{540, 0}));
  EXPECT_EQ(Input::CanvasToScreen({540, 0}), (Vec2{500, 1080}));
}

TEST_F(InputTest, DuringPlaybackOnlyTheRecordedEventsCount) {
  auto* probe = Spawn<InputProbe>();
  Input::SetPlaybackOnly(true);
  // What the bot, a script and the window would add is dropped...
  Input::InjectPointerDown({10, 10});
  Input::InjectBackKey();
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 20;
  e.button.y = 20;
  Input::HandleSdlEvent(e);
  Step();
  EXPECT_EQ(probe->touches, (std::vector<int>{0}));
  // ...and the recording's own events are applied like any other.
  Input::InjectRecordedEvent({InputEvent::Kind::PointerDown, {30, 40}, SDL_SCANCODE_UNKNOWN});
  Step();
  EXPECT_EQ(probe->touches, (std::vector<int>{0, 1}));
  EXPECT_EQ(Input::mousePosition(), (Vec2{30, 40}));
  EXPECT_EQ(probe->backPresses, 0);
  Input::SetPlaybackOnly(false);
  Input::InjectBackKey();
  Step(2);
  EXPECT_EQ(probe->backPresses, 1);
}

// A system that reads input in its own OnInput, added before the input system exists.
struct EarlyReader : EngineSystem {
  void OnInput() override {
    Input::Get().Refresh();
    sawDown = Input::GetMouseButtonDown(0);
  }
  bool sawDown = false;
};

class DownProbe : public Component {
  TF_COMPONENT(DownProbe)
public:
  void Update() override { sawDown = Input::GetMouseButtonDown(0); }
  bool sawDown = false;
};
TF_REGISTER_COMPONENT(DownProbe)

TEST_F(InputTest, RefreshRunsOncePerFrameWhoeverCallsIt) {
  auto* early = engine.Add(std::make_unique<EarlyReader>());
  auto* probe = Spawn<DownProbe>();
  Input::InjectPointerDown({1, 1});  // adds the input system after the reader
  Step();
  EXPECT_TRUE(early->sawDown);
  EXPECT_TRUE(probe->sawDown);  // the input system's own OnInput did not apply a second time
}

TEST_F(InputTest, GetTouchWithoutATouchIsLogged) {
  Step();
  Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.fingerId, 0);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("GetTouch(0)"), std::string::npos);
}

TEST_F(InputTest, EachEngineHasItsOwnInput) {
  Input::InjectPointerDown({1, 1});
  Step();
  EXPECT_EQ(Input::touchCount(), 1);
  {
    Engine other;
    EXPECT_EQ(Input::touchCount(), 0);
  }
  EXPECT_EQ(Input::touchCount(), 1);
}

} // namespace
} // namespace tf::test
