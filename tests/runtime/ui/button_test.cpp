// Buttons driven by scripted pointer input: clicks, tints, bindings to component operations.
#include <stdexcept>

#include <gtest/gtest.h>

#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_mixer.h"
#include "runtime/core/assets.h"
#include "runtime/ui/button.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui/ui_system.h"
#include "ui_test.h"

namespace tf::test {
namespace {

// A controller with operations a scene file could bind buttons to.
class ClickTarget : public Component {
  // The fixture spawns this component as the "controller" object, and it stands for whatever a
  // button's binding calls. It counts or stores each call, so a test can tell one click from two
  // and check the argument passed.
  TF_COMPONENT(ClickTarget)
public:
  template <class F> static void Fields(F& f) {
    // These strings are what a ComponentCall names its operation by. The fixture binds "Play", and
    // a test further down binds "LoadLevel" with a number, so renaming one here breaks those
    // bindings.
    f.Method("Play", &ClickTarget::Play);
    f.Method("LoadLevel", &ClickTarget::LoadLevel);
  }
  void Play() { ++plays; }
  void LoadLevel(int index) { levels.push_back(index); }
  int plays = 0;
  std::vector<int> levels;
};
TF_REGISTER_COMPONENT(ClickTarget)

class ButtonTest : public UiTest {
protected:
  // Googletest builds a new fixture for each test, so each one starts with an untouched button,
  // zero plays and the binding set here.
  ButtonTest() {
    canvas = NewCanvas();
    // x 340..740, y 980..1180
    button = CreateUiButton("Play", canvas->transform(), "Play", UiPlacement::At({0.5f, 0.5f}, {0, 0}, {400, 200}));
    target = Spawn<ClickTarget>("controller");
    // Play takes no argument, hence std::nullopt. An operation with an int parameter gets its
    // value in this place.
    button->onClick = ComponentCall{target, "Play", std::nullopt};
  }
  GameObject* canvas;
  Button* button;
  ClickTarget* target;
};

TEST_F(ButtonTest, ReleaseInsideClicksOnce) {
  Press({540, 1080});
  EXPECT_EQ(target->plays, 0);  // a press alone is no click
  EXPECT_TRUE(button->isPressed());
  Release({700, 1170});  // still inside
  EXPECT_EQ(target->plays, 1);
  Step(3);
  EXPECT_EQ(target->plays, 1);
}

TEST_F(ButtonTest, AFingersTapClicksAudiblyAndAClickFromCodeIsSilent) {
  auto clip = std::make_shared<AudioClip>();
  clip->samples.assign(AudioClip::kSampleRate, 0.1f);  // a second: still playing when looked at
  Assets::Add<AudioClip>(Button::kClickClip, clip);
  // Click() runs the binding without playing the clip, so plays is already 1 before the tap below
  // brings it to 2.
  button->Click();
  EXPECT_EQ(AudioMixer::Current().playingVoiceCount(), 0);
  Press({540, 1080});
  Release({540, 1080});
  EXPECT_EQ(target->plays, 2);
  EXPECT_EQ(AudioMixer::Current().playingVoiceCount(), 1);
  // The voice from the first tap is still sounding, so a second click sound would raise the count
  // to 2. Staying at 1 shows that the disabled button made none.
  button->interactable = false;
  Press({540, 1080});
  Release({540, 1080});
  EXPECT_EQ(AudioMixer::Current().playingVoiceCount(), 1) << "a button that does nothing does not click";
  // Replaces the clip with null. The entry was added through a static call, so it is not tied to
  // the lifetime of this fixture.
  Assets::Add<AudioClip>(Button::kClickClip, nullptr);
}

TEST_F(ButtonTest, TapWithinOneFrameStillClicks) {
  // Both events are injected before a Step, so they reach the button in the same frame. The
  // injected points are in screen units, which is why the canvas point is converted.
  Input::InjectPointerDown(Input::CanvasToScreen({540, 1080}));
  Input::InjectPointerUp(Input::CanvasToScreen({540, 1080}));
  Step(2);
  EXPECT_EQ(target->plays, 1);
}

TEST_F(ButtonTest, ReleaseOutsideDoesNotClick) {
  Press({540, 1080});
  // x 900 is 160 past the right edge at 740. Held means that the button still owns the press,
  // pressed means that the pointer is also over it.
  Drag({900, 1080});
  EXPECT_FALSE(button->isPressed());  // the pressed look goes while the finger is off it
  EXPECT_TRUE(button->isHeld());
  Release({900, 1080});
  EXPECT_EQ(target->plays, 0);
}

TEST_F(ButtonTest, DraggingBackOnBeforeReleaseClicks) {
  Press({540, 1080});
  Drag({900, 1080});
  Drag({560, 1100});
  EXPECT_TRUE(button->isPressed());
  Release({560, 1100});
  EXPECT_EQ(target->plays, 1);
}

TEST_F(ButtonTest, PressStartedOutsideNeverClicks) {
  Press({100, 100});
  // Moving onto the button does not hand it a press that began elsewhere, even though the release
  // is inside.
  Drag({540, 1080});
  Release({540, 1080});
  EXPECT_EQ(target->plays, 0);
}

TEST_F(ButtonTest, NotInteractableNeitherClicksNorPasses) {
  button->interactable = false;
  auto* behind = CreateUiTouchArea("behind", canvas->transform(), UiPlacement::Fill());
  behind->transform().SetSiblingIndex(0);  // drawn first: under the button
  int downs = 0;
  behind->AddPointerDownListener([&] { ++downs; });
  Tap({540, 1080});
  EXPECT_EQ(target->plays, 0);
  EXPECT_EQ(downs, 0);  // the disabled button still covers what is below
  // This point is outside the button, so the area gets the press. It shows that the listener works
  // and that the zero above comes from the button covering it.
  Tap({100, 100});
  EXPECT_EQ(downs, 1);
}

TEST_F(ButtonTest, MadeNonInteractableDuringThePressDoesNotClick) {
  Press({540, 1080});
  // The press was accepted while the button was interactable, so the state has to count at the
  // release as well.
  button->interactable = false;
  Release({540, 1080});
  EXPECT_EQ(target->plays, 0);
}

TEST_F(ButtonTest, HiddenDuringThePressDoesNotClick) {
  Press({540, 1080});
  button->gameObject().SetShown(false);
  Release({540, 1080});
  // Showing the button again must not revive the press: the release came while it was hidden, and
  // isHeld has to be false afterwards.
  button->gameObject().SetShown(true);
  Step();
  EXPECT_EQ(target->plays, 0);
  EXPECT_FALSE(button->isHeld());
}

TEST_F(ButtonTest, CancelledPressDoesNotClick) {
  Press({540, 1080});
  Input::InjectPointerCancel();
  Step();
  EXPECT_EQ(target->plays, 0);
  EXPECT_FALSE(button->isHeld());
}

TEST_F(ButtonTest, TintsFollowTheState) {
  auto* image = button->gameObject().GetComponent<UiImage>();
  image->color = Color(0.2f, 0.4f, 1, 1);
  Step();
  EXPECT_EQ(image->tint, button->normalColor);
  // The state colour goes into tint, a multiplier kept apart from the image's color. drawColor()
  // is the product of the two.
  Press({540, 1080});
  EXPECT_EQ(image->tint, button->pressedColor);
  EXPECT_EQ(image->drawColor(), image->color * button->pressedColor);
  Release({540, 1080});
  button->interactable = false;
  Step();
  EXPECT_EQ(image->tint, button->disabledColor);
  EXPECT_EQ(image->color, Color(0.2f, 0.4f, 1, 1));  // the graphic's own colour is untouched
  // Disabling the component puts the tint back to white at once, without a Step. White multiplies
  // to the image's own colour.
  button->SetEnabled(false);
  EXPECT_EQ(image->tint, Color::White());
}

TEST_F(ButtonTest, BindingWithAnIntegerArgument) {
  button->onClick = ComponentCall{target, "LoadLevel", 7};
  Tap({540, 1080});
  EXPECT_EQ(target->levels, std::vector<int>{7});
}

TEST_F(ButtonTest, BindingAndListenersRunInOrderAndFailuresAreContained) {
  std::vector<std::string> order;
  // The exception ends this listener only. The binding still counts one play, the second listener
  // still runs, and the failure becomes a single logged error.
  button->AddListener([&] {
    order.push_back("first");
    throw std::runtime_error("boom");
  });
  button->AddListener([&] { order.push_back("second"); });
  Tap({540, 1080});
  EXPECT_EQ(target->plays, 1);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
  ASSERT_EQ(errors.size(), 1u);
  // Only the first line of the message is compared, so whatever follows the line break may vary.
  EXPECT_EQ(errors[0].substr(0, errors[0].find('\n')), "Button click of Button on 'Play' failed: boom (std::runtime_error)");
}

TEST_F(ButtonTest, BindingToAGoneTargetIsLogged) {
  // The button keeps its binding after the target is destroyed. A click then logs one error
  // instead of calling the operation.
  engine.Destroy(&target->gameObject());
  Step();
  Tap({540, 1080});
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("target is gone"), std::string::npos);
}

TEST_F(ButtonTest, UnboundButtonIsQuiet) {
  // An empty call means that nothing is bound, which is no error, unlike a bound target that has
  // gone.
  button->onClick = {};
  Tap({540, 1080});
  EXPECT_TRUE(errors.empty());
}

TEST_F(ButtonTest, TheLabelDoesNotCatchThePressTheButtonDoes) {
  UiSystem::Hit hit = UiSystem::Get().Raycast({540, 1080});
  EXPECT_EQ(hit.target, &button->gameObject());
  EXPECT_EQ(hit.handler, button);
}

TEST_F(ButtonTest, ClickReachesTheOperationWhileTheGameIsPaused) {
  engine.SetTimeScale(0);
  Tap({540, 1080});
  EXPECT_EQ(target->plays, 1);
}

TEST_F(ButtonTest, ScaledPanelShrinksTheButtonsTarget) {
  button->transform().SetLocalScale({0.5f, 0.5f, 1});  // now x 440..640, y 1030..1130
  // x 700 is inside the unscaled button (340..740) but outside the scaled one, so the hit test has
  // to follow the Transform.
  Tap({700, 1080});
  EXPECT_EQ(target->plays, 0);
  Tap({600, 1100});
  EXPECT_EQ(target->plays, 1);
}

TEST_F(ButtonTest, CanvasWithTheHigherSortingOrderIsOnTop) {
  GameObject* overlay = NewCanvas(5);
  // The blocker is a half-transparent image with no listener, and it still keeps the tap from the
  // button below.
  CreateUiImage("Blocker", overlay->transform(), Color(0, 0, 0, 0.5f), UiPlacement::Fill());
  Tap({540, 1080});
  EXPECT_EQ(target->plays, 0);
  overlay->GetComponent<Canvas>()->sortingOrder = -1;
  Tap({540, 1080});
  EXPECT_EQ(target->plays, 1);
}

TEST_F(ButtonTest, ClonedButtonKeepsItsBinding) {
  GameObject* copy = Instantiate(button->gameObject(), &canvas->transform());
  // Moves the copy's centre to y 1580, so it spans 1480..1680 and is clear of the original, which
  // ends at 1180. The tap can then only reach the copy.
  copy->GetComponent<UiRect>()->offset = {0, 500};
  Tap({540, 1580});
  EXPECT_EQ(target->plays, 1);
}

TEST_F(ButtonTest, ClickFromCode) {
  button->Click();
  button->interactable = false;
  button->Click();
  EXPECT_EQ(target->plays, 1);
}

TEST_F(ButtonTest, LetterboxedWindowMapsThePointer) {
  // The canvas is half as wide as it is high, so a window 1080 high shows a picture 540 wide, with
  // bars of (1000 - 540) / 2 = 230 on each side.
  Input::SetViewport(Viewport::Letterbox({1000, 1080}));  // picture at x 230..770
  Input::InjectPointerDown({500, 540});  // the picture's centre
  Step();
  Input::InjectPointerUp({500, 540});
  Step();
  EXPECT_EQ(target->plays, 1);
  Input::InjectPointerDown({100, 540});  // on the bar
  Step();
  Input::InjectPointerUp({100, 540});
  Step();
  EXPECT_EQ(target->plays, 1);
}

} // namespace
} // namespace tf::test
