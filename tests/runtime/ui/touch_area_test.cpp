// The play field's touch relay: presses on the area below the controls.
#include <gtest/gtest.h>

#include "runtime/ui/button.h"
#include "runtime/ui/panel.h"
#include "runtime/ui/touch_area.h"
#include "runtime/ui/ui_system.h"
#include "ui_test.h"

namespace tf::test {
namespace {

// Stands in for the level controller that relays presses to the tank.
class Relay : public Component {
  TF_COMPONENT(Relay)
public:
  template <class F> static void Fields(F& f) {
    // The fixture's bindings find the handlers by these strings, so both have to stay in step.
    f.Method("HandlePointerDown", &Relay::HandlePointerDown);
    f.Method("HandlePointerUp", &Relay::HandlePointerUp);
  }
  void HandlePointerDown() { events.push_back("down"); }
  void HandlePointerUp() { events.push_back("up"); }
  // One list for both handlers, so a comparison checks the order of the calls as well as their
  // number.
  std::vector<std::string> events;
};
TF_REGISTER_COMPONENT(Relay)

class TouchAreaTest : public UiTest {
protected:
  TouchAreaTest() {
    canvas = NewCanvas();
    // The area is created before the button and fills the canvas. Being the earlier sibling puts
    // it underneath, so the button gets the presses in its corner.
    area = CreateUiTouchArea("Play Field", canvas->transform(), UiPlacement::Fill());
    relay = Spawn<Relay>("controller");
    area->onPointerDown = ComponentCall{relay, "HandlePointerDown", std::nullopt};
    area->onPointerUp = ComponentCall{relay, "HandlePointerUp", std::nullopt};
    // An attack button in the lower right corner, above the area: x 880..1080, y 0..200.
    button = CreateUiButton("Attack", canvas->transform(), "1", {{1, 0}, {1, 0}, {0, 0}, {200, 200}, {1, 0}});
  }
  GameObject* canvas;
  TouchArea* area;
  Relay* relay;
  Button* button;
};

TEST_F(TouchAreaTest, ReportsPressAndReleaseWhereverTheReleaseIs) {
  Press({540, 1500});
  EXPECT_TRUE(area->isPressed());
  // The point is inside the button's rect, but the area took the press and keeps it until the
  // release.
  Drag({980, 100});    // over the button now
  Release({980, 100});  // the release still belongs to the area
  EXPECT_EQ(relay->events, (std::vector<std::string>{"down", "up"}));
  EXPECT_FALSE(area->isPressed());
}

TEST_F(TouchAreaTest, ControlsAboveTheAreaTakeTheirPresses) {
  int clicks = 0;
  button->AddListener([&] { ++clicks; });
  Tap({980, 100});
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(relay->events.empty());
}

TEST_F(TouchAreaTest, CancelReportsTheEndOfThePress) {
  Press({540, 1500});
  // A cancelled press still reports "up", so whoever acts on "down" learns that the press is over.
  // A button, by contrast, drops a cancelled press without a click.
  Input::InjectPointerCancel();
  Step();
  EXPECT_EQ(relay->events, (std::vector<std::string>{"down", "up"}));
}

TEST_F(TouchAreaTest, ACoveringPanelBlocksTheAreaUntilHidden) {
  // The cover is translucent and has no listener, yet it takes the tap because it is a later
  // sibling that fills the canvas.
  UiImage* cover = CreateUiImage("Pause Panel", canvas->transform(), Color(0, 0, 0, 0.6f), UiPlacement::Fill());
  auto* panel = cover->gameObject().AddComponent<Panel>();
  Tap({540, 1500});
  EXPECT_TRUE(relay->events.empty());
  panel->Hide();
  EXPECT_FALSE(panel->isVisible());
  Tap({540, 1500});
  EXPECT_EQ(relay->events, (std::vector<std::string>{"down", "up"}));
  // The panel is hidden at this point, so toggling shows it again.
  panel->Toggle();
  EXPECT_TRUE(panel->isShown());
}

TEST_F(TouchAreaTest, DisabledAreaGetsNothing) {
  area->SetEnabled(false);
  Tap({540, 1500});
  EXPECT_TRUE(relay->events.empty());
}

TEST_F(TouchAreaTest, HiddenDuringThePressEndsItSilently) {
  Press({540, 1500});
  // Hiding the area ends the press without an "up", unlike a cancel. A receiver therefore cannot
  // count on an "up" after each "down".
  area->gameObject().SetShown(false);
  Release({540, 1500});
  area->gameObject().SetShown(true);
  EXPECT_EQ(relay->events, (std::vector<std::string>{"down"}));
  EXPECT_FALSE(area->isPressed());
}

TEST_F(TouchAreaTest, CodeListenersAfterTheBinding) {
  std::vector<std::string> order;
  // Listeners are called in addition to the bound operations. The two kinds record into separate
  // lists, so each list shows the order within its own kind.
  area->AddPointerDownListener([&] { order.push_back("listener down"); });
  area->AddPointerUpListener([&] { order.push_back("listener up"); });
  Tap({540, 1500});
  EXPECT_EQ(relay->events, (std::vector<std::string>{"down", "up"}));
  EXPECT_EQ(order, (std::vector<std::string>{"listener down", "listener up"}));
}

TEST_F(TouchAreaTest, PointerOverUi) {
  // A move without a press is enough for the pointer to count as over the UI.
  Input::InjectPointerMove(Input::CanvasToScreen({540, 1500}));
  Step();
  EXPECT_TRUE(UiSystem::Get().IsPointerOverUi());
  area->SetEnabled(false);
  // There is no Step after disabling the area, so the answer has to reflect the current state and
  // not that of the last frame.
  EXPECT_FALSE(UiSystem::Get().IsPointerOverUi());
}

} // namespace
} // namespace tf::test
