// The boss stage's reward: the granted attacks are added to the stock and shown in the win panel's
// slots in ascending order of attack index; nothing without buttons; the slots stop when they run
// out. And the stage's run facts for the report.
#include "bosses/boss_test_support.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_image.h"

namespace tf::test {
namespace {

// Drives the stage's reward at three levels. Some tests hand a fixed grant to ApplyGrant and read
// the outcome from two places, the panel's slots and the stored attack counts. One test checks
// DrawAttackGrant on its own, and the last plays a stage from the boss's death through the
// castle's fall to the win. StageWith sets the number of buttons and slots, the two limits that
// decide which attacks can be granted and how many kinds can be shown.
class BossStageGrantTest : public BossStageTest {
protected:
  // Sprite i belongs to attack index i, so comparing a slot's sprite tells which attack it shows.
  // Slots start hidden, so a shown slot proves that the grant turned it on.
  BossStageManagement* StageWith(int buttons, int slots) {
    return MakeStage({0, -12, 0}, [&](BossStageManagement& s) {
      for (int i = 0; i < buttons; ++i) s.countersUI.push_back(AttackCounter{.attackID = "attack " + std::to_string(i)});
      for (int i = 0; i < buttons; ++i) s.attacksSprites.push_back(std::make_shared<SpriteImage>());
      for (int i = 0; i < slots; ++i) {
        GameObject* slot = engine.CreateObject("slot");
        slot->SetShown(false);
        s.attacksSlots.emplace_back(slot->AddComponent<UiImage>());
        s.attacksCountTexts.emplace_back(engine.CreateObject("count")->AddComponent<Text>());
      }
    });
  }
  static std::string Label(const BossStageManagement& s, size_t slot) { return s.attacksCountTexts[slot]->text; }
  static bool Shown(const BossStageManagement& s, size_t slot) { return s.attacksSlots[slot]->gameObject().shown(); }
};

TEST_F(BossStageGrantTest, FourDrawsOfOneAttackShowOneSlotWithFour) {
  BossStageManagement* s = StageWith(10, 4);
  SerializationManagement::SetAttacksCount(2, 3);  // already stored: the grant adds to it
  s->ApplyGrant({{2, 4}});
  EXPECT_TRUE(Shown(*s, 0));
  EXPECT_EQ(Label(*s, 0), "4");
  EXPECT_EQ(s->attacksSlots[0]->sprite, s->attacksSprites[2]);
  EXPECT_FALSE(Shown(*s, 1));
  EXPECT_EQ(SerializationManagement::GetAttacksCount(2), 7) << "added to the stock, not replacing it";
}

TEST_F(BossStageGrantTest, FourDifferentAttacksFillFourSlotsInAscendingOrder) {
  BossStageManagement* s = StageWith(10, 4);
  // The pairs are out of order on purpose: 7, 1, 4, 0 must come out as 0, 1, 4, 7.
  s->ApplyGrant({{7, 1}, {1, 1}, {4, 1}, {0, 1}});
  const int order[] = {0, 1, 4, 7};
  for (size_t slot = 0; slot < 4; ++slot) {
    EXPECT_TRUE(Shown(*s, slot));
    EXPECT_EQ(Label(*s, slot), "1");
    EXPECT_EQ(s->attacksSlots[slot]->sprite, s->attacksSprites[size_t(order[slot])]);
  }
}

TEST_F(BossStageGrantTest, MoreKindsThanSlotsFillOnlyTheSlotsButGrantThemAll) {
  BossStageManagement* s = StageWith(10, 2);
  s->ApplyGrant({{3, 1}, {5, 2}, {8, 1}});
  EXPECT_EQ(Label(*s, 0), "1");
  EXPECT_EQ(Label(*s, 1), "2");
  // Attack 8 comes third and finds no slot, yet its stored count must still rise to 1.
  EXPECT_EQ(SerializationManagement::GetAttacksCount(8), 1);
}

TEST_F(BossStageGrantTest, TheDrawSumsToTheGrantCountAndIsEmptyWithoutButtons) {
  struct Case {
    int32_t count;
    int buttons;
    int32_t expected;
  };
  // Each row is count, buttons, expected sum. With one button all 4 draws fall on index 0; a count
  // of 0 or -2 gives an empty grant, and so does having no buttons.
  const Case cases[] = {{4, 10, 4}, {4, 1, 4}, {0, 10, 0}, {-2, 10, 0}, {4, 0, 0}};
  for (const Case& c : cases) {
    AttackGrant g = DrawAttackGrant(c.count, c.buttons);
    int32_t sum = 0;
    for (const auto& [index, n] : g) {
      EXPECT_GE(index, 0);
      EXPECT_LT(index, c.buttons);
      sum += n;
    }
    EXPECT_EQ(sum, c.expected) << c.count << " over " << c.buttons << " buttons";
  }
}

TEST_F(BossStageGrantTest, TheCastleWinGrantsAndRecordsTheStagesTimes) {
  BossStageManagement* s = StageWith(10, 4);
  Boss* boss = MakeBoss<Boss>(1000, {0, 8, 0});
  StepSeconds(1);
  Kill(*boss);
  StepSeconds(0.5f);
  ASSERT_TRUE(castle->dead) << "a castle without defenders falls once armed";
  StepSeconds(2.1f);
  EXPECT_TRUE(s->won);
  // Both times are optional values, so they must be known to be set before the next line
  // dereferences them.
  ASSERT_TRUE(s->bossDefeatedAt && s->castleFallenAt);
  EXPECT_LT(*s->bossDefeatedAt, *s->castleFallenAt);
  int32_t sum = 0;
  // Which attacks were drawn is left open; only their total is fixed.
  for (const auto& [index, n] : s->granted) sum += n;
  EXPECT_EQ(sum, s->grantAttacksCount);
}

} // namespace
} // namespace tf::test
