// The special-attack buttons with a real tank: the stock travels from the save store into the
// tank's counters and back at NEXT LEVEL, the armour item is not mistaken for attack 0, and the
// buttons' enabling, badges and cool-down bars follow the stock.
#include <gtest/gtest.h>

#include "attacks/heal_attack.h"
#include "levelrun/level_test_support.h"
#include "runtime/ui/button.h"
#include "runtime/ui/ui_rect.h"

namespace tf::test {
namespace {

/// A record that only spends its charge (the base behaviour), with a lifetime of 1 s.
std::shared_ptr<SpecialAttack> Attack(const std::string& id) {
  auto a = std::make_shared<HealAttack>();
  a->id = id;
  a->healthMultiplier = 0;
  return a;
}

class AttackStockTest : public SaveStoreTest {
protected:
  /// A controller with two buttons, "A" and "B", and a tank of 1000 health carrying both.
  RunScene Build() {
    return BuildRunScene<GameManagement>(engine, [this](GameManagement& gm) {
      gm.tankTemplates[0]->GetComponent<HealthHandler>()->maxHealth = 1000;
      gm.tankTemplates[0]->GetComponent<Player>()->specialAttacks = {a, b};
      for (const char* id : {"A", "B"}) {
        AttackCounter c;
        c.attackID = id;
        c.button = engine.CreateObject(std::string("Button ") + id)->AddComponent<Button>();
        c.timer = engine.CreateObject(std::string("Bar ") + id)->AddComponent<Slider>();
        c.timer->gameObject().SetShown(false);
        c.counterContainer = engine.CreateObject(std::string("Badge ") + id);
        gm.countersUI.push_back(c);
      }
    });
  }
  std::shared_ptr<SpecialAttack> a = Attack("A"), b = Attack("B");
};

/// The buttons laid out in a row: A in the first slot (x 0), B in the second (x 200).
class AttackRowTest : public AttackStockTest {
protected:
  RunScene BuildRow() {
    return BuildRunScene<GameManagement>(engine, [this](GameManagement& gm) {
      gm.tankTemplates[0]->GetComponent<Player>()->specialAttacks = {a, b};
      float x = 0;
      for (const char* id : {"A", "B"}) {
        AttackCounter c;
        c.attackID = id;
        GameObject* button = engine.CreateObject(std::string("Button ") + id);
        button->AddComponent<UiRect>()->offset = {x, 0};
        c.button = button->AddComponent<Button>();
        gm.countersUI.push_back(c);
        x += 200;
      }
    });
  }
  static float X(const RunScene& s, size_t button) {
    return s.controller->countersUI[button].button->gameObject().GetComponent<UiRect>()->offset.x;
  }
};

// A finger tapping along the row must find each button where it saw it: the order waits until no
// attack was tapped for 1.5 s, then the buttons slide (0.25 s) to their new slots.
TEST_F(AttackRowTest, TheRowHoldsItsOrderWhileAttacksAreTappedAndThenSlides) {
  SerializationManagement::SetAttacksCount(0, 1);
  SerializationManagement::SetAttacksCount(1, 1);
  RunScene s = BuildRow();
  Step(2);
  ASSERT_EQ(X(s, 0), 0);
  ASSERT_EQ(X(s, 1), 200);
  s.controller->DoAttack("A");  // A's stock drops below B's: B is due in the first slot once A ends (1 s)
  StepSeconds(1.2f);
  EXPECT_EQ(X(s, 1), 200) << "the row moved 1.2 s after a tap";
  s.controller->DoAttack("B");  // a second tap holds the row again
  StepSeconds(1.4f);
  EXPECT_EQ(X(s, 0), 0);
  EXPECT_EQ(X(s, 1), 200);
  StepSeconds(0.5f);  // 1.5 s of rest and the 0.25 s slide are over
  EXPECT_EQ(X(s, 0), 0) << "equal stocks again: the tank's list order holds";
  EXPECT_EQ(X(s, 1), 200);
}

TEST_F(AttackRowTest, AfterTheRestTheBestStockedAttackSlidesToTheFirstSlot) {
  SerializationManagement::SetAttacksCount(0, 1);
  SerializationManagement::SetAttacksCount(1, 1);
  RunScene s = BuildRow();
  Step(2);
  s.controller->DoAttack("A");
  StepSeconds(1.45f);
  EXPECT_EQ(X(s, 1), 200);
  StepSeconds(0.15f);  // 1.6 s: the slide has begun
  EXPECT_LT(X(s, 1), 200);
  EXPECT_GT(X(s, 1), 0);
  StepSeconds(0.3f);
  EXPECT_EQ(X(s, 1), 0);
  EXPECT_EQ(X(s, 0), 200);
}

TEST_F(AttackStockTest, TheStoredStockGoesIntoTheCountersAndTheArmourItemIsNotAttackZero) {
  SerializationManagement::SetAttacksCount(0, 3);
  RunScene s = Build();
  Step(2);
  EXPECT_EQ(a->counter.Value(), 3);
  EXPECT_EQ(b->counter.Value(), 0);
  EXPECT_EQ(SerializationManagement::GetAttacksCount(0), 0);  // held by the counter during the run
  // The armour item sits after the last attack (index 2): attack 0's stock leaves the health alone.
  EXPECT_EQ(s.controller->User()->healthHandler()->CurrentHealth(), 1000);
  EXPECT_EQ(s.controller->User()->healthHandler()->maxHealth, 1000);
}

TEST_F(AttackStockTest, TheArmourItemIsTheIndexAfterTheLastAttack) {
  SerializationManagement::SetAttacksCount(2, 1);
  RunScene s = Build();
  Step(2);
  EXPECT_EQ(s.controller->User()->healthHandler()->maxHealth, 1200);
  EXPECT_EQ(SerializationManagement::GetAttacksCount(2), 0);
}

TEST_F(AttackStockTest, NextLevelStoresWhatIsLeft) {
  SerializationManagement::SetAttacksCount(0, 3);
  SerializationManagement::SetAttacksCount(1, 1);
  RunScene s = Build();
  Step(2);
  s.controller->DoAttack("A");
  s.controller->StepNextLevel();
  EXPECT_EQ(SerializationManagement::GetAttacksCount(0), 2);
  EXPECT_EQ(SerializationManagement::GetAttacksCount(1), 1);
}

TEST_F(AttackStockTest, FiringDisablesTheButtonAndRunsTheBarUntilTheCoolDownEnds) {
  SerializationManagement::SetAttacksCount(0, 1);
  RunScene s = Build();
  Step(2);
  const AttackCounter& button = s.controller->countersUI[0];
  EXPECT_TRUE(button.button->interactable);
  EXPECT_TRUE(button.counterContainer->shown());
  s.controller->DoAttack("A");
  EXPECT_FALSE(button.button->interactable);
  EXPECT_TRUE(button.timer->gameObject().shown());
  StepSeconds(0.5f);
  EXPECT_NEAR(button.timer->Value(), 0.5f, 0.05f);
  StepSeconds(0.6f);
  // Out of stock: disabled, no badge, no bar.
  EXPECT_FALSE(button.button->interactable);
  EXPECT_FALSE(button.counterContainer->shown());
  EXPECT_FALSE(button.timer->gameObject().shown());
}

TEST_F(AttackStockTest, AnAttackWithoutStockNeitherDisablesItsButtonNorShowsTheBar) {
  SerializationManagement::SetAttacksCount(0, 1);
  RunScene s = Build();
  Step(2);
  const AttackCounter& button = s.controller->countersUI[1];
  button.button->interactable = true;  // as a button is before the first refresh
  s.controller->DoAttack("B");
  EXPECT_TRUE(button.button->interactable);
  EXPECT_FALSE(button.timer->gameObject().shown());
  EXPECT_EQ(b->counter.Value(), 0);
}

TEST_F(AttackStockTest, TheCoolDownPausesWithTheRun) {
  SerializationManagement::SetAttacksCount(0, 2);
  RunScene s = Build();
  Step(2);
  s.controller->DoAttack("A");
  const AttackCounter& button = s.controller->countersUI[0];
  s.controller->Pause();  // the run's timeline halts at once, the game a quarter of a second later
  StepSeconds(2);
  EXPECT_FALSE(button.button->interactable);
  EXPECT_TRUE(button.timer->gameObject().shown());
  EXPECT_LT(button.timer->Value(), 0.05f);
  s.controller->Continue();
  StepSeconds(0.9f);
  EXPECT_TRUE(button.timer->gameObject().shown());
  StepSeconds(0.2f);
  EXPECT_TRUE(button.button->interactable);
  EXPECT_FALSE(button.timer->gameObject().shown());
}

TEST_F(AttackStockTest, AFiredAttackIsCountedForTheReport) {
  SerializationManagement::SetAttacksCount(0, 2);
  RunScene s = Build();
  Step(2);
  s.controller->DoAttack("A");
  s.controller->DoAttack("B");  // no stock: does not go off
  EXPECT_EQ(s.controller->tally.attacksFired, (std::map<std::string, int32_t, std::less<>>{{"A", 1}}));
}

} // namespace
} // namespace tf::test
