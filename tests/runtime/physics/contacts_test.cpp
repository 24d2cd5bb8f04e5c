// Contact callbacks through the components: sequences, who receives them, and what ends them.
#include <stdexcept>

#include <gmock/gmock.h>

#include "physics_fixture.h"
#include "runtime/core/game_object.h"
#include "runtime/core/random.h"
#include "runtime/core/time.h"

namespace tf::test {
namespace {

// Keeps what OnCollisionEnter received.
class Seen final : public Component {
  TF_COMPONENT(Seen)
public:
  // The Collision is copied, so a test can look at it after the step has returned.
  void OnCollisionEnter(const Collision& c) override { seen.push_back(c); }
  std::vector<Collision> seen;
};
TF_REGISTER_COMPONENT(Seen)

class HideOnHit final : public Component {
  TF_COMPONENT(HideOnHit)
public:
  // Hides the object while contacts of the same step are still being handed out, which is the case
  // the skipping rules have to handle.
  void OnOverlapBegin(Collider&) override { gameObject().SetShown(false); }
};
TF_REGISTER_COMPONENT(HideOnHit)

class Throws final : public Component {
  TF_COMPONENT(Throws)
public:
  void OnOverlapBegin(Collider&) override { throw std::runtime_error("boom"); }
};
TF_REGISTER_COMPONENT(Throws)

class Wander final : public Component {
  TF_COMPONENT(Wander)
public:
  // Needs a Rigidbody on the same object, as the pointer is used unchecked. The braces evaluate
  // left to right, so x takes the first random number and y the second; a repeatable run depends
  // on that order.
  void FixedUpdate() override {
    auto* rb = gameObject().GetComponent<Rigidbody>();
    rb->MovePosition(rb->position() + Vec2{Random::Range(-0.3f, 0.3f), Random::Range(-0.3f, 0.3f)});
  }
};
TF_REGISTER_COMPONENT(Wander)

TEST_F(PhysicsTest, EnterStayExitAsABulletFliesThroughAnEnemy) {
  // The enemy's collider is made before the bullet's, and the earlier collider leads each pair of
  // lines in the expected log. Swapping the set-up order would swap the lines.
  Box(Body("enemy", {0, 0}), {1, 1});
  GameObject* bullet = Body("bullet", {0, -2});
  Circle(bullet, 0.25f);
  auto* rb = bullet->GetComponent<Rigidbody>();
  Log log;
  for (float y : {-0.6f, 0.0f, 0.6f, 2.0f}) {
    // MovePosition only asks for a position; the following step carries it out and reports the
    // contacts found there.
    rb->MovePosition({0, y});
    Physics();
    for (const std::string& line : Take()) log.push_back(line);
  }
  EXPECT_EQ(log, (Log{"enemy enter bullet", "bullet enter enemy",    // y = -0.6: its top at -0.35
                      "enemy stay bullet", "bullet stay enemy",      //   (a stay on the first step too)
                      "enemy stay bullet", "bullet stay enemy",      // y = 0
                      "enemy stay bullet", "bullet stay enemy",      // y = 0.6: its bottom at 0.35
                      "enemy exit bullet", "bullet exit enemy"}));   // y = 2
  EXPECT_FLOAT_EQ(bullet->transform().position().y, 2);
}

TEST_F(PhysicsTest, ATriggerMeetingASolidIsATriggerContact) {
  // Box and Circle make triggers by default, so a solid has to be asked for. One trigger in the
  // pair is enough to turn it into an overlap: no "collide" appears. The first step gives enter
  // and stay, the second only stay.
  Box(Body("wall", {0, 0}), {1, 1}, /*trigger=*/false);
  Circle(Body("zone", {0.5f, 0}), 0.5f, /*trigger=*/true);
  Physics(2);
  EXPECT_EQ(Take(), (Log{"wall enter zone", "zone enter wall", "wall stay zone", "zone stay wall",  //
                         "wall stay zone", "zone stay wall"}));
}

TEST_F(PhysicsTest, TwoSolidsReportOneCollisionEnterWithTheOtherSide) {
  GameObject* tank = Body("tank", {0, 0});
  BoxCollider* tankBox = Box(tank, {1, 1}, false);
  auto* tankSeen = tank->AddComponent<Seen>();
  // With no body of its own, the rock makes the tank's Collision carry a null rigidbody.
  GameObject* rock = Object("rock", {0.8f, 0});  // static
  BoxCollider* rockBox = Box(rock, {1, 1}, false);
  auto* rockSeen = rock->AddComponent<Seen>();
  // The kinematic tank is not pushed out, so the overlap lasts all three steps, yet each side
  // hears of it once: solid pairs have no stay.
  Physics(3);
  EXPECT_EQ(Take(), (Log{"tank collide rock", "rock collide tank"}));
  ASSERT_EQ(tankSeen->seen.size(), 1u);
  const Collision& c = tankSeen->seen[0];
  // Each side gets its own view: collider is the one that was met, otherCollider the receiver's
  // own. The normal points toward the receiver, so the rock sees it with the opposite sign.
  EXPECT_EQ(c.collider, rockBox);
  EXPECT_EQ(c.otherCollider, tankBox);
  EXPECT_EQ(c.rigidbody, nullptr);
  EXPECT_EQ(&c.gameObject(), rock);
  EXPECT_NEAR(c.normal.x, -1, 1e-5f);  // from the rock toward the tank
  EXPECT_NEAR(c.point.x, 0.4f, 1e-4f);  // the middle of the overlap, x from 0.3 to 0.5
  ASSERT_EQ(rockSeen->seen.size(), 1u);
  EXPECT_EQ(rockSeen->seen[0].rigidbody, tank->GetComponent<Rigidbody>());
  EXPECT_EQ(&rockSeen->seen[0].gameObject(), tank);
  EXPECT_NEAR(rockSeen->seen[0].normal.x, 1, 1e-5f);
}

TEST_F(PhysicsTest, AContactNeedsABodyOnOneSide) {
  // The boxes overlap by half a unit, and plain objects do log their contacts, so an empty log
  // means that no contact was made.
  Box(Object("left", {0, 0}), {1, 1});
  Box(Object("right", {0.5f, 0}), {1, 1});
  Physics(2);
  EXPECT_EQ(Take(), Log{});
}

TEST_F(PhysicsTest, ChildCollidersBelongToTheNearestBodyAndReportToBoth) {
  GameObject* tank = Body("tank", {0, 0});
  Box(tank, {1, 1});
  GameObject* turret = Object("turret", {0, 1}, &tank->transform());  // a child, no body of its own
  Box(turret, {0.5f, 0.5f});
  Box(Body("enemy", {3, 1}), {0.5f, 0.5f});
  Physics();
  EXPECT_EQ(Take(), Log{}) << "the tank's own colliders never touch each other";
  // The turret follows to x = 2.8 and covers 2.55 to 3.05, overlapping the enemy's 2.75 to 3.25.
  // The tank's own box ends at y = 0.5, below the enemy's lower edge at 0.75, so only the turret's
  // collider touches.
  tank->GetComponent<Rigidbody>()->MovePosition({2.8f, 0});
  Physics();
  EXPECT_EQ(turret->GetComponent<Collider>()->attachedRigidbody(), tank->GetComponent<Rigidbody>());
  EXPECT_NEAR(turret->transform().position().x, 2.8f, 1e-6f);
  // A contact of a child collider goes to the child first and then to the object holding the body.
  // The enemy hears it once, with the turret as the other side, because its collider and body
  // share one object.
  EXPECT_EQ(Take(), (Log{"turret enter enemy", "tank enter enemy", "enemy enter turret",  //
                         "turret stay enemy", "tank stay enemy", "enemy stay turret"}));
}

TEST_F(PhysicsTest, HidingAnObjectEndsItsContactsAtOnce) {
  Box(Body("enemy", {0, 0}), {1, 1});
  GameObject* pickup = Object("pickup", {0.5f, 0});
  Box(pickup, {1, 1});
  Physics();
  Take();
  pickup->SetShown(false);
  // The exit arrives inside SetShown, with no step in between, and the next step must not repeat
  // it. Showing the pickup again starts a new contact with its own enter, but only once a step has
  // run.
  EXPECT_EQ(Take(), Log{"enemy exit pickup"}) << "the hidden side hears nothing";
  Physics();
  EXPECT_EQ(Take(), Log{});
  pickup->SetShown(true);
  Physics();
  EXPECT_EQ(Take(), (Log{"enemy enter pickup", "pickup enter enemy", "enemy stay pickup", "pickup stay enemy"}));
}

TEST_F(PhysicsTest, HidingABodyHidesItsChildCollidersFromTheExitsToo) {
  GameObject* tank = Body("tank", {0, 0});
  Box(Object("turret", {0, 1}, &tank->transform()), {0.5f, 0.5f});
  Box(Body("enemy", {0, 1.2f}), {0.5f, 0.5f});
  Physics();
  Take();
  tank->SetShown(false);
  // The turret is hidden along with its parent, so neither it nor the tank hears the exit,
  // although both would hear contacts while shown.
  EXPECT_EQ(Take(), Log{"enemy exit turret"});
}

TEST_F(PhysicsTest, DisablingTheColliderEndsItsContacts) {
  Box(Body("enemy", {0, 0}), {1, 1});
  BoxCollider* box = Box(Object("mine", {0.5f, 0}), {1, 1});
  Physics();
  Take();
  // Unlike hiding, this leaves the object active and its ContactLog enabled, so both sides hear
  // the exit.
  box->SetEnabled(false);
  EXPECT_EQ(Take(), (Log{"enemy exit mine", "mine exit enemy"}));
  Physics();
  EXPECT_EQ(Take(), Log{});
}

TEST_F(PhysicsTest, DestroyingEndsContactsWhenTheObjectGoesAtTheEndOfTheFrame) {
  Box(Body("enemy", {0, 0}), {1, 1});
  GameObject* bullet = Body("bullet", {0, 0});
  Circle(bullet, 0.2f);
  Physics();
  Take();
  Destroy(bullet);
  Physics();  // the step still sees the bullet; the end of the frame removes it
  // The bullet still hears its last stay, but not the exit that its own removal causes.
  EXPECT_EQ(Take(), (Log{"enemy stay bullet", "bullet stay enemy", "enemy exit bullet"}));
  Physics();
  EXPECT_EQ(Take(), Log{});
}

TEST_F(PhysicsTest, HidingInsideACallbackSkipsContactsNotReportedYet) {
  // The bullet meets two enemies in one step and hides itself on the first enter it hears: the
  // first enemy hears enter and exit, the second nothing.
  GameObject* bullet = Body("bullet", {0, 0});
  Circle(bullet, 0.3f);
  bullet->AddComponent<HideOnHit>();
  // The bullet reaches from -0.3 to 0.3 and overlaps each enemy by 0.1, while the enemies stay 0.4
  // apart. The enter being delivered still reaches the first enemy after the bullet is hidden; the
  // stays and the second enter are dropped, and no exit is sent for an enter nobody heard.
  Box(Body("first", {0.5f, 0}), {0.6f, 0.6f});
  Box(Body("second", {-0.5f, 0}), {0.6f, 0.6f});
  Physics();
  EXPECT_EQ(Take(), (Log{"bullet enter first", "first enter bullet", "first exit bullet"}));
  Physics();
  EXPECT_EQ(Take(), Log{});
}

TEST_F(PhysicsTest, AStaticColliderFollowsItsTransform) {
  Box(Body("tank", {0, 0}), {1, 1});
  GameObject* line = Object("end line", {0, 5});
  Box(line, {16, 0.2f});
  Physics();
  EXPECT_EQ(Take(), Log{});
  // The line now covers y from 0.3 to 0.5, inside the tank's upper edge. It has no body to move,
  // so the step has to pick up the changed transform.
  line->transform().SetPosition({0, 0.4f, 0});
  Physics();
  EXPECT_EQ(Take(), (Log{"tank enter end line", "end line enter tank", "tank stay end line", "end line stay tank"}));
  line->transform().SetPosition({0, -5, 0});
  Physics();
  EXPECT_EQ(Take(), (Log{"tank exit end line", "end line exit tank"}));
  // Scale counts too: a thin beam widened to reach the tank.
  GameObject* beam = Object("beam", {1, 0});
  // The box is 0.1 wide in the world, from 0.95 to 1.05, and misses the tank, which ends at 0.5.
  // At scale 1.5 it starts at 0.25 and overlaps. The last check accepts its four lines in any
  // order.
  beam->transform().SetLocalScale({0.1f, 1, 1});
  Box(beam, {1, 1});
  Physics();
  EXPECT_EQ(Take(), Log{});
  beam->transform().SetLocalScale({1.5f, 1, 1});
  Physics();
  EXPECT_THAT(Take(), ::testing::UnorderedElementsAre("tank enter beam", "beam enter tank", "tank stay beam",
                                                      "beam stay tank"));
}

TEST_F(PhysicsTest, TurningIntoATriggerEndsTheSolidContactAndStartsATriggerOne) {
  Box(Body("a", {0, 0}), {1, 1}, false);
  BoxCollider* b = Box(Body("b", {0.5f, 0}), {1, 1}, false);
  Physics(2);
  EXPECT_EQ(Take(), (Log{"a collide b", "b collide a"}));
  // The plain field is read by the next step. The end of a solid contact has no callback, so only
  // the new enter and stay are logged.
  b->isTrigger = true;
  Physics();
  EXPECT_EQ(Take(), (Log{"a enter b", "b enter a", "a stay b", "b stay a"}));
}

TEST_F(PhysicsTest, OnlyEnabledComponentsOfActiveObjectsHearContacts) {
  Box(Body("enemy", {0, 0}), {1, 1});
  GameObject* other = Body("other", {0.2f, 0});
  Box(other, {1, 1});
  // Only the listener is off; the collider still takes part, so the enemy hears both callbacks.
  other->GetComponent<ContactLog>()->SetEnabled(false);
  Physics();
  EXPECT_EQ(Take(), (Log{"enemy enter other", "enemy stay other"}));
}

TEST_F(PhysicsTest, AFailingCallbackIsLoggedAndTheOthersStillRun) {
  GameObject* a = Body("a", {0, 0});
  a->AddComponent<Throws>();
  Box(a, {1, 1});
  Box(Body("b", {0.5f, 0}), {1, 1});
  Physics();
  // The throwing component shares its object with a ContactLog, and neither that log, the other
  // side nor the later stays are lost. There is one error because Throws handles only the enter.
  EXPECT_EQ(Take(), (Log{"a enter b", "b enter a", "a stay b", "b stay a"}));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("OnOverlapBegin of Throws on 'a' failed: boom"), std::string::npos) << errors[0];
}

TEST_F(PhysicsTest, NoContactsWhileTimeStands) {
  Box(Body("a", {0, 0}), {1, 1});
  Box(Body("b", {0.5f, 0}), {1, 1});
  Time::SetTimeScale(0);
  // At time scale 0 the frames advance no physics time, so no step runs. They are not made up for
  // later: the next frame gives a single enter and stay.
  Physics(3);
  EXPECT_EQ(Take(), Log{});
  Time::SetTimeScale(1);
  Physics();
  EXPECT_EQ(Take(), (Log{"a enter b", "b enter a", "a stay b", "b stay a"}));
}

// A crowd of movers on random paths, some hiding and showing: the same seed gives the same log.
std::vector<std::string> CrowdRun(uint64_t seed) {
  std::vector<std::string> lines;
  {
    // The engine lives in an inner block, so each run starts from a new one with its own seed. The
    // log is static and outlives it, hence the clearing before and after; the lines are copied
    // while the engine still exists.
    Engine engine(EngineConfig{.headless = true, .seed = seed});
    ContactLog::Lines().clear();
    std::vector<GameObject*> crowd;
    for (int i = 0; i < 40; ++i) {
      GameObject* o = engine.CreateObject(std::string("m").append(std::to_string(i)));
      o->transform().SetPosition({Random::Range(-3.0f, 3.0f), Random::Range(-3.0f, 3.0f), 0});
      o->AddComponent<Rigidbody>()->bodyType = RigidbodyType::Kinematic;
      auto* box = o->AddComponent<BoxCollider>();
      // Every third mover is solid, 14 of the 40, so the log mixes solid and trigger contacts.
      box->isTrigger = i % 3 != 0;
      box->size = {0.6f, 0.6f};
      o->AddComponent<ContactLog>();
      o->AddComponent<Wander>();
      crowd.push_back(o);
    }
    for (int frame = 0; frame < 60; ++frame) {
      // Frames 3, 10, 17 and so on pick a random mover; odd frames hide it and even ones show it.
      // The pick draws from the same random numbers as the paths, so an extra draw would change
      // everything after it.
      if (frame % 7 == 3) crowd[size_t(Random::Range(0, 40))]->SetShown(frame % 2 == 0);
      engine.Frame(0.02f);
    }
    lines = ContactLog::Lines();
  }
  ContactLog::Lines().clear();
  return lines;
}

TEST(PhysicsDeterminism, TheSameRunTwiceGivesTheSameCallbacksInTheSameOrder) {
  const std::vector<std::string> first = CrowdRun(11), second = CrowdRun(11);
  // Keeps the comparison from passing on two empty or nearly empty logs; the other seed below
  // shows that the seed really matters.
  EXPECT_GT(first.size(), 200u);
  EXPECT_EQ(first, second);
  EXPECT_NE(first, CrowdRun(12));
}

} // namespace
} // namespace tf::test
