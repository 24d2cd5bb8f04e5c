// The first-time hints: shown while unseen, the drag hint gone at the first drag (a press that
// does not move is no drag), an attack's name shown once its button has a charge, each kept as
// seen in the store, and nothing at all once every hint was seen (an old store has seen none).
#include <gtest/gtest.h>

#include "levelrun/first_time_hints.h"
#include "runtime/input/input.h"
#include "runtime/ui/button.h"
#include "runtime/ui/ui.h"
#include "save/save_system.h"
#include "support/save_store_test.h"

namespace tf::test {
namespace {

class FirstTimeHintsTest : public SaveStoreTest {
protected:
  void SetUp() override {
    SaveStoreTest::SetUp();
    hud = &CreateUiCanvas("Canvas")->transform();
    AttackCounter c;
    c.attackID = "Shelter Attack";
    c.button = CreateUiButton("Button 0", *hud, "", UiPlacement::At({0, 0}, {108, 206}, {124, 124}));
    c.counterContainer = &CreateUiObject("Badge", c.button->transform(), UiPlacement::At({1, 1}, {0, 0}, {50, 50}))->gameObject();
    c.counterContainer->SetShown(false);
    buttons.push_back(c);
  }
  Transform* hud = nullptr;
  std::vector<AttackCounter> buttons;
};

TEST_F(FirstTimeHintsTest, TheDragHintLastsUntilTheFirstDragAndIsKeptAsSeen) {
  FirstTimeHints* hints = FirstTimeHints::Create(*hud, buttons);
  ASSERT_NE(hints, nullptr);
  Step(2);
  EXPECT_TRUE(hints->dragHintShown());
  Input::InjectPointerDown(Input::CanvasToScreen({540, 900}));
  Step(3);
  Input::InjectPointerUp(Input::CanvasToScreen({540, 900}));
  Step(2);
  EXPECT_TRUE(hints->dragHintShown()) << "a tap is no drag";
  Input::InjectPointerDown(Input::CanvasToScreen({540, 900}));
  Step(2);
  Input::InjectPointerMove(Input::CanvasToScreen({600, 900}));
  Step(2);
  EXPECT_FALSE(hints->dragHintShown());
  EXPECT_TRUE(SaveSystem::GetBool(FirstTimeHints::kDragSeenKey, false));
}

TEST_F(FirstTimeHintsTest, AnAttacksNameShowsOnceItsButtonHasACharge) {
  FirstTimeHints* hints = FirstTimeHints::Create(*hud, buttons);
  ASSERT_NE(hints, nullptr);
  Step(2);
  EXPECT_TRUE(hints->shownAttackNames().empty()) << "no charge yet";
  buttons[0].counterContainer->SetShown(true);
  Step(2);
  EXPECT_EQ(hints->shownAttackNames(), std::vector<std::string>{"SHIELD"});
  EXPECT_TRUE(SaveSystem::GetBool(FirstTimeHints::AttackSeenKey(0), false));
  StepSeconds(FirstTimeHints::kAttackNameSeconds + 0.1f);
  EXPECT_TRUE(hints->shownAttackNames().empty());
}

TEST_F(FirstTimeHintsTest, NothingIsBuiltOnceEveryHintWasSeen) {
  SaveSystem::SetBool(FirstTimeHints::kDragSeenKey, true);
  EXPECT_NE(FirstTimeHints::Create(*hud, buttons), nullptr) << "the attack's name is still unseen";
  SaveSystem::SetBool(FirstTimeHints::AttackSeenKey(0), true);
  EXPECT_EQ(FirstTimeHints::Create(*hud, buttons), nullptr);
}

} // namespace
} // namespace tf::test
