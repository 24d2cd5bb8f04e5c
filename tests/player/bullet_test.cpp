// Bullets: flight, the top edge, the 10 s limit, the contact rules, hit points, effects and trails.
#include "player/bullet.h"

#include "levelrun/level_manager.h"
#include "player_test_support.h"
#include "runtime/render/particles.h"

namespace tf::test {
namespace {

// Tests a bullet's flight, its end and its contacts. Flight tests step the engine in fixed 0.02 s
// steps and measure positions, while most contact tests call OnOverlapBegin directly, so the rules
// are checked without the physics world; the last test lets real overlaps happen. Gone reads the
// mark of a bullet that is being destroyed and needs an object that still exists, so it is asked
// before the next step. Tests that step past a removal hold a Ref, which turns false once the
// bullet is gone.
class BulletTest : public PlayerTest {
protected:
  /// One physics step of 0.02 s and nothing else.
  void PhysicsStep() { Step(1, 0.02f); }
  static bool Gone(const Bullet* b) { return b->gameObject().IsBeingDestroyed(); }
};

// --- flight ---

TEST_F(BulletTest, FliesAlongItsUpDirectionAndSpins) {
  Bullet* b = FireBullet(true);
  b->speed = 10;
  b->rotate = 90;
  PhysicsStep();  // first frame: the bullet starts
  // Measured after the starting frame, so one flight step counts: 10 x 0.02 = 0.2 units.
  Vec3 start = b->transform().position();
  PhysicsStep();
  EXPECT_NEAR(b->transform().position().y - start.y, 0.2f, 1e-4);
  EXPECT_NEAR(b->transform().zAngle(), 1.8f, 1e-3) << "90 degrees/s for one step of 0.02 s";
}

TEST_F(BulletTest, DriftsWithTheGroundInAnOrdinaryLevel) {
  // The ground moves at 5 units/s, so a step of 0.02 s carries the bullet 0.1 down. Its own speed
  // is 0 to leave the drift alone.
  run.ground = 5;
  Bullet* b = FireBullet(true);
  b->speed = 0;
  b->verticalSpeed = true;
  PhysicsStep();
  float y0 = b->transform().position().y;
  PhysicsStep();
  EXPECT_NEAR(b->transform().position().y - y0, -0.1f, 1e-4);
}

TEST_F(BulletTest, NoDriftOutsideAnOrdinaryLevel) {
  Bullet* b = FireBullet(true);
  b->speed = 0;
  b->verticalSpeed = true;
  PhysicsStep();
  float y0 = b->transform().position().y;
  PhysicsStep();
  EXPECT_FLOAT_EQ(b->transform().position().y, y0);
}

TEST_F(BulletTest, LeavesAtTheTopOfThePlayField) {
  // One flight step of 0.2 takes it from 13.9 to 14.1, past the edge at 14; the first of the three
  // frames is spent on starting.
  Bullet* b = FireBullet(true, {0, 13.9f});
  b->speed = 10;
  Ref<Bullet> ref(b);
  Step(3, 0.02f);
  EXPECT_FALSE(ref) << "above 32 / 2 - 2 = 14 the bullet goes";
}

TEST_F(BulletTest, TheBottomIsNotWatched) {
  // An enemy bullet flies down. At 0.2 units a step it passes -16, the lower end of a field 32
  // high, and must still be there.
  Bullet* b = FireBullet(false, {0, -15.9f});
  b->speed = 10;
  Ref<Bullet> ref(b);
  Step(10, 0.02f);
  EXPECT_TRUE(ref);
}

TEST_F(BulletTest, OutsideALevelRunABulletLivesTenSeconds) {
  LeaveRun();
  Bullet* b = FireBullet(true);
  Ref<Bullet> ref(b);
  // 9.9 s and then 0.2 s more bracket the limit of 10 s from both sides.
  StepSeconds(9.9f);
  EXPECT_TRUE(ref);
  StepSeconds(0.2f);
  EXPECT_FALSE(ref);
}

TEST_F(BulletTest, APlayerOnlyTemplateLivesTenSecondsInARun) {
  GameObject* t = BulletTemplate();
  // Set on the template, so the copy already has it when it starts. This gives it the time limit
  // even though a run is active.
  t->GetComponent<Bullet>()->playerOnly = true;
  Ref<Bullet> ref(Instantiate(*t)->GetComponent<Bullet>());
  StepSeconds(9.9f);
  EXPECT_TRUE(ref);
  StepSeconds(0.2f);
  EXPECT_FALSE(ref);
}

TEST_F(BulletTest, ALateDieAfterARemovalDoesNothing) {
  Bullet* b = FireBullet(true);
  // The delayed death is still pending when the object is destroyed. Waiting 0.3 s goes past its
  // time and shows that it causes no error.
  b->Die(0.1f);
  Destroy(b->gameObject());
  StepSeconds(0.3f);
  EXPECT_TRUE(errors.empty());
}

// --- contact rules ---

struct ContactCase {
  const char* name;
  bool up;            // the bullet flies up (the player's)
  // An empty string stands for an untagged object.
  std::string tag;    // the other object's tag
  float otherDegrees; // the other object's rotation
  bool playerOnly;
  bool useHealth;
  // When true, the flight direction decides whether tanks and enemies count as friends. When
  // false, the bullet dies on either, as the two Unaware rows show.
  bool angleAwareness;
  const char* expect; // "ignored", "hit point" or "dies"
};

class BulletContactTest : public BulletTest, public ::testing::WithParamInterface<ContactCase> {};

// Starting with 2 hit points tells the outcomes apart: 1 left means a hit point was lost, 2 left
// means the contact was ignored. Destruction is looked at first, because a dying bullet may have
// any health.
TEST_P(BulletContactTest, Rule) {
  const ContactCase c = GetParam();
  Bullet* b = FireBullet(c.up);
  b->playerOnly = c.playerOnly;
  b->useHealth = c.useHealth;
  b->angleAwareness = c.angleAwareness;
  b->health = 2;
  Collider& other = Thing(c.tag, {5, 5}, c.otherDegrees);
  b->OnOverlapBegin(other);
  const std::string outcome = Gone(b) ? "dies" : (b->health == 1 ? "hit point" : "ignored");
  EXPECT_EQ(outcome, c.expect);
}

// The rows show which rule wins. Hit points help against the shield and untagged things but not
// against the tank, which kills at once. A player-only bullet ignores enemies and untagged things
// even where another bullet would die. Enemy beams and drones are ignored whatever the bullet's
// health.
INSTANTIATE_TEST_SUITE_P(
    Tags, BulletContactTest,
    ::testing::Values(
        ContactCase{"PlayerBulletPassesItsBeam", true, "Lesser", 0, false, false, true, "ignored"},
        ContactCase{"EnemyBulletDiesInTheBeam", false, "Lesser", 0, false, false, true, "dies"},
        ContactCase{"PlayerBulletPassesTheShield", true, "Shelter", 0, false, false, true, "ignored"},
        ContactCase{"EnemyBulletDiesOnTheShield", false, "Shelter", 0, false, false, true, "dies"},
        ContactCase{"EnemyBulletWithHitPointsLosesOneOnTheShield", false, "Shelter", 0, false, true, true, "hit point"},
        ContactCase{"EnemyBeamsAreIgnored", true, "BossLesser", 0, false, false, true, "ignored"},
        ContactCase{"DronesAreIgnored", false, "Drone", 0, false, false, true, "ignored"},
        ContactCase{"PlayerBulletIgnoresTheTank", true, "Player", 0, false, false, true, "ignored"},
        ContactCase{"EnemyBulletDiesOnTheTank", false, "Player", 0, false, false, true, "dies"},
        ContactCase{"EnemyBulletWithHitPointsStillDiesOnTheTank", false, "Player", 0, false, true, true, "dies"},
        ContactCase{"EnemyBulletIgnoresEnemies", false, "Enemy", 0, false, false, true, "ignored"},
        ContactCase{"PlayerBulletDiesOnAnEnemy", true, "Enemy", 0, false, false, true, "dies"},
        ContactCase{"UnawareEnemyBulletDiesOnAnEnemy", false, "Enemy", 0, false, false, false, "dies"},
        ContactCase{"UnawarePlayerBulletDiesOnTheTank", true, "Player", 0, false, false, false, "dies"},
        ContactCase{"PlayerOnlyIgnoresEnemies", false, "Enemy", 0, true, false, false, "ignored"},
        ContactCase{"PlayerOnlyIgnoresUntagged", false, "", 0, true, false, true, "ignored"},
        ContactCase{"PlayerOnlyDiesOnTheTank", false, "Player", 0, true, false, true, "dies"},
        ContactCase{"AnythingElseKills", true, "", 0, false, false, true, "dies"},
        ContactCase{"AnythingElseCostsAHitPoint", true, "", 0, false, true, true, "hit point"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BulletTest, AKillZoneRemovesEvenANonDieableBulletWithoutEffect) {
  Bullet* b = FireBullet(true);
  b->dieable = false;
  b->explodEffect = engine.CreateTemplate("boom");
  b->OnOverlapBegin(Thing("BulletKiller"));
  EXPECT_TRUE(Gone(b));
  // An effect would show up under its clone name by the end of this frame.
  Step();
  EXPECT_EQ(engine.FindObject("boom(Clone)"), nullptr);
  EXPECT_EQ(engine.FindObject("boom"), nullptr);
}

// An untagged object would normally kill the bullet, so it is the EndLine component that makes the
// difference here.
TEST_F(BulletTest, TheEndLineIsIgnored) {
  Bullet* b = FireBullet(true);
  Collider& line = Thing("");
  line.gameObject().AddComponent<EndLine>();
  b->OnOverlapBegin(line);
  EXPECT_FALSE(Gone(b));
}

TEST_F(BulletTest, BulletsFlyingTheSameWayNeverStopEachOther) {
  Bullet* a = FireBullet(true, {0, 0});
  Bullet* b = FireBullet(true, {3, 0});
  Collider* bc = b->gameObject().GetComponent<Collider>();
  a->OnOverlapBegin(*bc);
  EXPECT_FALSE(Gone(a));
}

TEST_F(BulletTest, AnEnemyBulletWithTwoHitPointsSurvivesTwoPlayerBullets) {
  Bullet* enemy = FireBullet(false, {0, 0});
  enemy->useHealth = true;
  enemy->health = 2;
  // Health falls from 2 to 1 to 0 on the first two hits and the bullet lives on at 0; the third
  // hit kills it. Both sides get their contact call, and a fresh player bullet is needed for each
  // hit because the old one dies.
  for (int hit = 1; hit <= 3; ++hit) {
    Bullet* mine = FireBullet(true, {0, -1});
    enemy->OnOverlapBegin(*mine->gameObject().GetComponent<Collider>());
    mine->OnOverlapBegin(*enemy->gameObject().GetComponent<Collider>());
    EXPECT_TRUE(Gone(mine)) << "the player's bullet dies on every contact, hit " << hit;
    EXPECT_EQ(Gone(enemy), hit == 3) << "hit " << hit;
  }
}

TEST_F(BulletTest, APlayerOnlyBulletWithHitPointsLosesThemToBullets) {
  Bullet* b = FireBullet(false);
  b->playerOnly = true;
  b->useHealth = true;
  b->health = 1;
  Bullet* mine = FireBullet(true, {2, 2});
  b->OnOverlapBegin(*mine->gameObject().GetComponent<Collider>());
  // Reaching 0 does not kill; the next contact does. The player's bullet gets no contact call of
  // its own, so it can be used twice.
  EXPECT_EQ(b->health, 0);
  EXPECT_FALSE(Gone(b));
  b->OnOverlapBegin(*mine->gameObject().GetComponent<Collider>());
  EXPECT_TRUE(Gone(b));
}

// --- dying ---

TEST_F(BulletTest, DyingLeavesOneExplosionTimedByItsEffect) {
  GameObject* boom = engine.CreateTemplate("boom");
  boom->AddComponent<Particles>()->duration = 0.5f;
  Bullet* b = FireBullet(true, {2, 3});
  b->explodEffect = boom;
  b->Die();
  b->Die();  // a second contact in the same step
  Step();
  std::vector<Particles*> effects = engine.FindAll<Particles>();
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_FLOAT_EQ(effects[0]->transform().position().x, 2);
  Ref<GameObject> clone(&effects[0]->gameObject());
  // The effect lasts 0.5 s, so its object must be gone after 0.6 s.
  StepSeconds(0.6f);
  EXPECT_FALSE(clone);
}

// Neither a direct Die nor a contact that would kill another bullet counts; compare the kill zone,
// which removes even this one.
TEST_F(BulletTest, ANonDieableBulletIgnoresDeath) {
  Bullet* b = FireBullet(true);
  b->dieable = false;
  b->Die();
  b->OnOverlapBegin(Thing("Enemy"));
  EXPECT_FALSE(Gone(b));
}

TEST_F(BulletTest, ATrailOnAChildFadesOutWhereItIs) {
  GameObject* t = BulletTemplate();
  GameObject* trailObject = engine.CreateTemplate("trail", &t->transform());
  trailObject->AddComponent<Particles>()->duration = 0.4f;
  Bullet* b = Instantiate(*t, Vec3{1, 1, 0}, Quat::Identity())->GetComponent<Bullet>();
  Step();
  b->Die();
  // Dying detaches the trail and stops it emitting, so the particles already out can fade instead
  // of vanishing with the bullet. The trail then goes after its own 0.4 s.
  Step();
  auto trails = engine.FindAll<Particles>();
  ASSERT_EQ(trails.size(), 1u);
  EXPECT_EQ(trails[0]->transform().parent(), nullptr);
  EXPECT_FALSE(trails[0]->isEmitting());
  Ref<GameObject> trail(&trails[0]->gameObject());
  StepSeconds(0.5f);
  EXPECT_FALSE(trail);
}

// --- through the physics world ---

TEST_F(BulletTest, AnEnemyBulletMeetingAPlayerBulletInFlight) {
  Bullet* mine = FireBullet(true, {0, -1});
  mine->speed = 10;
  Bullet* theirs = FireBullet(false, {0, 1});
  theirs->speed = 10;
  Ref<Bullet> a(mine), b(theirs);
  // The bullets start 2 units apart and close in by 0.4 a step, so ten steps are ample for them to
  // meet. Both must die, each through its own overlap.
  Step(10, 0.02f);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
}

} // namespace
} // namespace tf::test
