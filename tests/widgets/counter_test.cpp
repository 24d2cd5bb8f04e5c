// Counters: bounds, labels, subscribers, pops, and the number formatter.
#include "runtime/ui/text.h"
#include "support/engine_harness.h"
#include "timeline/event_manager.h"
#include "widgets/counter.h"
#include "widgets/counter_ui.h"

namespace tf::test {
namespace {

// The decimal is cut, not rounded: 15999 gives "15.9K", not "16.0K". Shortening starts above 1000,
// so 1000 itself stays whole, and K is the largest unit, even for INT32_MAX.
TEST(BigNumberToString, Table) {
  struct Case { int32_t num; const char* text; } cases[] = {
      {999, "999"}, {1000, "1000"}, {1001, "1.0K"}, {1099, "1.0K"}, {1550, "1.5K"}, {15999, "15.9K"},
      {1000000, "1000.0K"}, {INT32_MAX, "2147483.6K"}, {-5, "-5"}, {0, "0"}};
  for (const Case& c : cases) EXPECT_EQ(Counter::BigNumberToString(c.num), c.text) << c.num;
}

// INT32_MIN is the edge case: its magnitude 2147483648 does not fit an int32_t, so the sign cannot
// simply be dropped in 32 bits.
TEST(ExactNumberToString, Table) {
  struct Case { int32_t num; const char* text; } cases[] = {
      {0, "0"}, {999, "999"}, {1000, "1,000"}, {45900, "45,900"}, {100000, "100,000"}, {1234567, "1,234,567"},
      {INT32_MAX, "2,147,483,647"}, {-1000, "-1,000"}, {INT32_MIN, "-2,147,483,648"}};
  for (const Case& c : cases) EXPECT_EQ(Counter::ExactNumberToString(c.num), c.text) << c.num;
}

class CounterTest : public EngineTest {
protected:
  CounterTest() {
    EventManager::GetInstance();
    label = Spawn<Text>("label");
    counter.textes = {label};
  }
  Text* label;
  Counter counter;
};

TEST_F(CounterTest, AddHoldsTheSumToTheInt32Range) {
  // The last two deltas of int64 size check that the sum itself does not wrap: -5 + INT64_MIN is
  // below even the int64 range, yet must end at the minimum, 0.
  struct Case { int32_t start; int64_t delta; int32_t result; } cases[] = {
      {2147483640, 7, 2147483647},  {2147483640, 100, 2147483647}, {5, -3, 5 - 3},
      {0, INT64_MAX, 2147483647},   {-5, INT64_MIN, 0},            {100, -2147483647, 0}};
  for (const Case& c : cases) {
    // SetValue raises its argument to minValue, so the minimum is lowered first to let a start of
    // -5 be stored. It goes back to 0 before Add, which must then hold the result to it.
    counter.minValue = c.start < 0 ? c.start : 0;
    counter.SetValue(c.start);
    counter.minValue = 0;
    counter.Add(c.delta);
    EXPECT_EQ(counter.Value(), c.result) << c.start << " + " << c.delta;
  }
  // With the minimum out of the way, the int32 range itself is the lower bound.
  counter.minValue = INT32_MIN;
  counter.SetValue(-10);
  counter.Add(INT64_MIN);
  EXPECT_EQ(counter.Value(), INT32_MIN);
}

TEST_F(CounterTest, ValuesAreRaisedToTheMinimumEverywhere) {
  std::vector<int32_t> told;
  counter.Subscribe(this, [&](int32_t v) { told.push_back(v); });
  counter.SetValue(-5);
  EXPECT_EQ(counter.Value(), 0);
  EXPECT_EQ(label->text, "0");
  // The subscriber is told the raised value, 0, and not the -5 that was passed in.
  EXPECT_EQ(told, (std::vector<int32_t>{0}));
}

TEST_F(CounterTest, SubscribersSeeTheOldValueAndLabelsAreAlreadyUpdated) {
  counter.SetValue(3);
  int32_t seen = -1;
  std::string labelSeen;
  counter.Subscribe(this, [&](int32_t v) {
    // The new value is stored only after the subscribers ran: here Value() is still 3 while the
    // argument is 1550 and the label already reads "1.5K". A subscriber can take the difference of
    // the two, but must not read Value() as the new one.
    seen = counter.Value();
    labelSeen = label->text;
    EXPECT_EQ(v, 1550);
  });
  counter.SetValue(1550);
  EXPECT_EQ(seen, 3);
  EXPECT_EQ(labelSeen, "1.5K");
  counter.dealWithBigNumbers = false;
  // Setting the value it already has still rewrites the label, which is how the changed format
  // shows.
  counter.SetValue(1550);
  EXPECT_EQ(label->text, "1550");
}

TEST_F(CounterTest, SubscribeTwiceCallsTwiceUnsubscribeRemovesTheLast) {
  int a = 0, b = 0;
  int ownerA = 0, ownerB = 0;
  counter.Subscribe(&ownerA, [&](int32_t) { ++a; });
  counter.Subscribe(&ownerB, [&](int32_t) { ++b; });
  counter.Subscribe(&ownerA, [&](int32_t) { a += 10; });
  counter.SetValue(1);
  EXPECT_EQ(a, 11);
  // Only the later subscription of A (+10) goes, so the next change adds 1 to the 11. Removing
  // both would leave 11, removing the first would give 21.
  counter.Unsubscribe(&ownerA);
  counter.SetValue(2);
  EXPECT_EQ(a, 12) << "the first subscription of A stays";
  EXPECT_EQ(b, 2);
}

TEST_F(CounterTest, ClearedCounterStillStoresTheValue) {
  int calls = 0;
  counter.Subscribe(this, [&](int32_t) { ++calls; });
  counter.ClearLinksAndEvents();
  counter.SetValue(7);
  EXPECT_EQ(calls, 0);
  // The label is no longer linked, so it keeps its empty text.
  EXPECT_EQ(label->text, "");
  EXPECT_EQ(counter.Value(), 7);
}

TEST_F(CounterTest, DestroyedLabelsAreSkipped) {
  Destroy(&label->gameObject());
  // The step lets the destruction take effect while the counter still lists the label.
  Step();
  counter.SetValue(4);
  EXPECT_EQ(counter.Value(), 4);
}

TEST_F(CounterTest, PopDirectionFollowsTheAnimateEvent) {
  auto* pop = label->gameObject().AddComponent<CounterUI>();
  // Tells whether going from `from` to `to` starts a pop, seen as a rise in the timeline's event
  // count. The start value is set with no label linked, so that change cannot pop. No step runs
  // between the cases, hence the comparison with `before` and not with zero.
  auto popsFor = [&](AnimateEvent mode, int32_t from, int32_t to) {
    counter.eventToAnimate = AnimateEvent::always;
    counter.ClearLinksAndEvents();
    counter.SetValue(from);
    counter.textes = {label};
    counter.eventToAnimate = mode;
    int before = EventManager::GetInstance().EventsCount();
    counter.SetValue(to);
    return EventManager::GetInstance().EventsCount() > before;
  };
  EXPECT_TRUE(popsFor(AnimateEvent::increaseOnly, 10, 12));
  EXPECT_FALSE(popsFor(AnimateEvent::increaseOnly, 12, 12));
  EXPECT_FALSE(popsFor(AnimateEvent::increaseOnly, 12, 9));
  EXPECT_FALSE(popsFor(AnimateEvent::decreaseOnly, 10, 12));
  EXPECT_TRUE(popsFor(AnimateEvent::decreaseOnly, 12, 9));
  EXPECT_TRUE(popsFor(AnimateEvent::always, 12, 12));
  (void)pop;
}

TEST_F(CounterTest, OverlappingPopsEndAtRest) {
  label->color = Color{1, 1, 1, 1};
  label->transform().SetLocalScale({1, 1, 1});
  auto* pop = label->gameObject().AddComponent<CounterUI>();
  Step();
  pop->Animate();
  Step(1, 0.02f);
  // The second pop starts while the first has the label enlarged. Taking that scale as its rest
  // size would leave the label too big at the end.
  pop->Animate();
  Step(1, 0.02f);
  EXPECT_GT(label->transform().localScale().x, 1.0f) << "mid-pop";
  Step(20, 0.02f);
  EXPECT_EQ(label->transform().localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(label->color, (Color{1, 1, 1, 1}));
}

} // namespace
} // namespace tf::test
