// Health: clamping, the change event's order and values, death at 0, the bar, the dieable part.
#include "player/health_handler.h"

#include <vector>

#include "player_test_support.h"
#include "runtime/ui/slider.h"

namespace tf::test {
namespace {

class HealthTestMortal final : public Component, public IDieable {
  TF_COMPONENT(HealthTestMortal)
public:
  // Counting instead of destroying keeps the object alive, so a second death would show as 2
  // rather than pass unnoticed.
  void Die() override { ++deaths; }
  int deaths = 0;
};
TF_REGISTER_COMPONENT(HealthTestMortal)

class HealthTest : public PlayerTest {
protected:
  HealthTest() {
    object = engine.CreateObject("mortal");
    // The dieable part is in place before the handler is added, so the handler can find it as soon
    // as it looks.
    mortal = object->AddComponent<HealthTestMortal>();
    health = object->AddComponent<HealthHandler>();
  }
  GameObject* object;
  HealthTestMortal* mortal;
  HealthHandler* health;
};

TEST_F(HealthTest, StartsFullAndFindsItsDieablePart) {
  EXPECT_EQ(health->CurrentHealth(), 100);
  EXPECT_EQ(health->Dieable(), mortal);
}

TEST_F(HealthTest, SubscribersSeeTheRequestBeforeTheChangeInOrder) {
  // This write comes before the subscriptions, so it is not recorded, and it leaves room below the
  // maximum for the heal to be a real change.
  health->SetCurrentHealth(90);
  std::vector<std::string> calls;
  // Each entry holds the argument and the health read back during the call: "a 150 90" is a
  // request of 150 while the health still reads 90.
  health->AddHealthChanged([&](int32_t v) { calls.push_back(fmt::format("a {} {}", v, health->CurrentHealth())); });
  health->AddHealthChanged([&](int32_t v) { calls.push_back(fmt::format("b {} {}", v, health->CurrentHealth())); });
  health->SetCurrentHealth(150);
  EXPECT_EQ(calls, (std::vector<std::string>{"a 150 90", "b 150 90"}));
  EXPECT_EQ(health->CurrentHealth(), 100);
}

struct SetCase {
  int32_t before, request, after;
  int deaths;
};

class HealthSetTest : public HealthTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(HealthSetTest, ClampsAndDiesAtZero) {
  const SetCase c = GetParam();
  health->SetCurrentHealth(c.before);
  // The preparing write can itself kill: a case with before = 0 takes the tank from 100 to 0 and
  // counts a death. The reset leaves only deaths caused by the request.
  mortal->deaths = 0;
  std::vector<int32_t> seen;
  health->AddHealthChanged([&](int32_t v) { seen.push_back(v); });
  health->SetCurrentHealth(c.request);
  EXPECT_EQ(health->CurrentHealth(), c.after);
  EXPECT_EQ(mortal->deaths, c.deaths);
  // One call with the unclamped request is expected even when nothing changes. For {20, -30} the
  // subscriber sees -30 while the health ends at 0, and for {0, 0} it still sees one 0.
  EXPECT_EQ(seen, std::vector<int32_t>{c.request});
}

INSTANTIATE_TEST_SUITE_P(Cases, HealthSetTest,
                         ::testing::Values(SetCase{90, 150, 100, 0},   // a heal beyond the maximum
                                           SetCase{20, -30, 0, 1},     // a hit beyond 0 reports the full drop
                                           SetCase{50, 0, 0, 1},       // exactly 0
                                           SetCase{0, 0, 0, 0},        // already dead: no second death
                                           SetCase{0, -5, 0, 0},       // (a dead enemy hit again pays once)
                                           SetCase{50, 49, 49, 0}));

TEST_F(HealthTest, TheBarShowsTheFraction) {
  auto* bar = engine.CreateObject("bar")->AddComponent<Slider>();
  health->healthbar = bar;
  // The bar follows the clamped health: 150 becomes 100, and 100 / 100 gives 1.0, not 1.5.
  health->SetCurrentHealth(150);
  EXPECT_FLOAT_EQ(bar->Value(), 1.0f);
  health->SetCurrentHealth(25);
  EXPECT_FLOAT_EQ(bar->Value(), 0.25f);
  health->SetCurrentHealth(-30);
  EXPECT_FLOAT_EQ(bar->Value(), 0.0f);
}

TEST_F(HealthTest, WritingTheMaximumAloneChangesNeitherHealthNorBar) {
  auto* bar = engine.CreateObject("bar")->AddComponent<Slider>();
  health->healthbar = bar;
  health->SetCurrentHealth(50);
  // A plain field write triggers no recalculation. The bar keeps 50 / 100 = 0.5, although 50 / 200
  // would be 0.25.
  health->maxHealth = 200;
  EXPECT_EQ(health->CurrentHealth(), 50);
  EXPECT_FLOAT_EQ(bar->Value(), 0.5f);
}

TEST_F(HealthTest, AnObjectWithoutDieablePartOnlyClamps) {
  auto* plain = engine.CreateObject("rock")->AddComponent<HealthHandler>();
  EXPECT_EQ(plain->Dieable(), nullptr);
  plain->SetCurrentHealth(-1);
  EXPECT_EQ(plain->CurrentHealth(), 0);
}

TEST_F(HealthTest, TheDieablePartMayBeOnAnActiveChild) {
  GameObject* root = engine.CreateObject("root");
  GameObject* hidden = engine.CreateObject("hidden", &root->transform());
  // The hidden child is created first and has a part of its own, so a search that ignored
  // visibility could return the wrong one.
  hidden->SetShown(false);
  hidden->AddComponent<HealthTestMortal>();
  GameObject* shown = engine.CreateObject("shown", &root->transform());
  auto* expected = shown->AddComponent<HealthTestMortal>();
  auto* h = root->AddComponent<HealthHandler>();
  EXPECT_EQ(h->Dieable(), expected);
}

TEST_F(HealthTest, AnOwnedSubscriptionEndsWithItsOwner) {
  GameObject* watcher = engine.CreateObject("watcher");
  int calls = 0;
  // The second argument ties the subscription to the watcher, so no RemoveHealthChanged call is
  // needed here.
  health->AddHealthChanged([&](int32_t) { ++calls; }, watcher);
  health->SetCurrentHealth(80);
  Destroy(watcher);
  // The frame lets the destruction finish before the next write. The write of 80 is counted and
  // the write of 70 is not, hence one call.
  Step();
  health->SetCurrentHealth(70);
  EXPECT_EQ(calls, 1);
}

TEST_F(HealthTest, RemovedSubscribersAreNotCalled) {
  int calls = 0;
  auto id = health->AddHealthChanged([&](int32_t) { ++calls; });
  health->RemoveHealthChanged(id);
  health->SetCurrentHealth(10);
  EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace tf::test
