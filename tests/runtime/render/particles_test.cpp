// Particle effects: emission by rate and bursts, lifetime, stopping, duration and looping.
#include "render_fixture.h"
#include "runtime/render/particles.h"

namespace tf::test {
namespace {

// Tests take a hidden effect from Effect(), set its fields, then call Show(), which creates it
// and, if it plays on creation, sends out a burst due at 0 at once. Fields that shape that first
// burst must therefore be set before Show().
class ParticleTest : public RenderTest {
protected:
  Particles* Effect(bool play = true) {
    GameObject* o = engine.CreateObject("effect");
    o->SetShown(false);  // set fields before OnCreate, as a data file does
    auto* p = o->AddComponent<Particles>();
    p->playOnCreation = play;
    // With no rate and no speed, a test sees only the particles it asks for, and they stay where
    // they were emitted.
    p->rateOverTime = 0;
    p->lifetime = 1;
    p->startSpeed = 0;
    return p;
  }
  static void Show(Particles* p) { p->gameObject().SetShown(true); }
};

TEST_F(ParticleTest, RateEmitsThatManyPerSecond) {
  Particles* p = Effect();
  p->rateOverTime = 30;
  // Longer than the test runs, so no particle dies and the count is all that was emitted: 30 x 2 =
  // 60, give or take one at a frame edge.
  p->lifetime = 10;
  Show(p);
  StepSeconds(2);
  EXPECT_NEAR(p->particleCount(), 60, 1);
}

TEST_F(ParticleTest, BurstsGoOutAtTheirTimes) {
  Particles* p = Effect();
  // Times and counts pair up by index: 5 particles at 0 s and 7 at 0.5 s. The checks at 0.4 s and
  // 0.6 s lie on either side of the second burst.
  p->burstTimes = {0, 0.5f};
  p->burstCounts = {5, 7};
  p->lifetime = 10;
  Show(p);
  EXPECT_EQ(p->particleCount(), 5);  // the burst at 0 goes out on Play
  StepSeconds(0.4f);
  EXPECT_EQ(p->particleCount(), 5);
  StepSeconds(0.2f);
  EXPECT_EQ(p->particleCount(), 12);
}

TEST_F(ParticleTest, ParticlesDieAfterTheirLifetime) {
  Particles* p = Effect();
  p->burstTimes = {0};
  p->burstCounts = {10};
  p->lifetime = 0.5f;
  // A looping effect would send its burst again and never run empty. Here emission ends at 0.1 s,
  // so playing ends once the last particle dies at 0.5 s.
  p->looping = false;
  p->duration = 0.1f;
  Show(p);
  StepSeconds(0.4f);
  EXPECT_EQ(p->particleCount(), 10);
  StepSeconds(0.2f);
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticleTest, StopEndsEmissionButLetsParticlesLive) {
  Particles* p = Effect();
  p->rateOverTime = 50;
  p->lifetime = 1;
  Show(p);
  StepSeconds(0.5f);
  int alive = p->particleCount();
  // About 50 x 0.5 = 25 are alive, none of them old enough to have died.
  ASSERT_GT(alive, 20);
  p->Stop();
  EXPECT_FALSE(p->isEmitting());
  // A stopped effect still counts as playing while particles live. The later wait of 1.1 s
  // outlasts the 1 s lifetime of even the newest one.
  EXPECT_TRUE(p->isPlaying());
  Step();
  EXPECT_LE(p->particleCount(), alive);
  StepSeconds(1.1f);
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticleTest, DurationEndsANonLoopingEffectAndLoopingRepeatsBursts) {
  Particles* once = Effect();
  once->looping = false;
  once->duration = 1;
  once->burstTimes = {0};
  once->burstCounts = {3};
  // Far beyond the 2.5 s run, so the counts add up every burst: one for the effect that ends,
  // three for the one that loops.
  once->lifetime = 100;
  Show(once);
  Particles* loop = Effect();
  loop->looping = true;
  loop->duration = 1;
  loop->burstTimes = {0};
  loop->burstCounts = {3};
  loop->lifetime = 100;
  Show(loop);
  StepSeconds(2.5f);
  EXPECT_FALSE(once->isEmitting());
  EXPECT_EQ(once->particleCount(), 3);
  EXPECT_TRUE(loop->isEmitting());
  EXPECT_EQ(loop->particleCount(), 9);  // at 0, 1 and 2 s
}

TEST_F(ParticleTest, NotPlayingOnCreationWaitsForPlay) {
  Particles* p = Effect(false);
  p->rateOverTime = 20;
  Show(p);
  StepSeconds(1);
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_FALSE(p->isPlaying());
  // Emission counts from here: 20 x 0.5 = 10. Had the second spent waiting been made up, there
  // would be about 30.
  p->Play();
  StepSeconds(0.5f);
  EXPECT_NEAR(p->particleCount(), 10, 1);
}

TEST_F(ParticleTest, PausedTimeFreezesTheEffect) {
  Particles* p = Effect();
  p->rateOverTime = 20;
  Show(p);
  StepSeconds(0.5f);
  int before = p->particleCount();
  engine.SetTimeScale(0);
  // Frames still run while the time scale is 0. With time moving, the count would rise from about
  // 10 to about 20.
  StepSeconds(1);
  EXPECT_EQ(p->particleCount(), before);
}

TEST_F(ParticleTest, MaxParticlesCapsTheCount) {
  Particles* p = Effect();
  p->maxParticles = 4;
  p->burstTimes = {0};
  // The cap holds within a single burst, and already at creation, before any step.
  p->burstCounts = {50};
  Show(p);
  EXPECT_EQ(p->particleCount(), 4);
}

TEST_F(ParticleTest, ParticlesFlyAlongTheObjectsUpAxisAtStartSpeed) {
  Particles* p = Effect();
  p->shapeAngle = 0;
  p->startSpeed = 2;
  p->burstTimes = {0};
  p->burstCounts = {1};
  // Turned before Show(), as the burst leaves at creation. With no spread angle, 2 units per
  // second for 0.5 s puts the particle 1 unit along +x.
  p->gameObject().transform().SetRotation(Quat::FromZ(-90));  // up axis now points +x
  Show(p);
  StepSeconds(0.5f);
  ASSERT_EQ(p->particleCount(), 1);
  EXPECT_NEAR(p->particles()[0].position.x, 1, 0.05f);
  EXPECT_NEAR(p->particles()[0].position.y, 0, 0.05f);
}

TEST_F(ParticleTest, ParticlesAreDrawnWithTheirColourOverLife) {
  Particles* p = Effect();
  std::vector<Color> white(16 * 16, Color::White());
  p->sprite = SpriteImage::FromColors("square", 16, 16, white, 16);
  p->startSize = 2;
  p->burstTimes = {0};
  p->burstCounts = {1};
  // The keys spread over the 1 s lifetime, red at birth and blue at death. After about 0.9 s the
  // mix is near 0.1 red and 0.9 blue, and the particle is still alive to be drawn.
  p->colorOverLifetime = {Color(1, 0, 0, 1), Color(0, 0, 1, 1)};
  Show(p);
  Step();
  EXPECT_TRUE(Near(PixelAt(270, 540), Color(1, 0, 0, 1), 0.05f));
  StepSeconds(0.9f);
  Color late = PixelAt(270, 540);
  EXPECT_GT(late.b, 0.8f);
  EXPECT_LT(late.r, 0.2f);
  EXPECT_EQ(renderer->stats().particles, 1);
}

TEST_F(ParticleTest, KeysInterpolateEvenly) {
  // No keys give 1, which leaves a multiplied value unchanged, and a single key holds throughout.
  // For {0, 1, 3} at 0.75 the place is 0.75 x 2 = 1.5, halfway between 1 and 3, so 2. Past the end
  // the last key holds.
  EXPECT_FLOAT_EQ(EvaluateKeys(std::vector<float>{}, 0.3f), 1);
  EXPECT_FLOAT_EQ(EvaluateKeys(std::vector<float>{2}, 0.3f), 2);
  EXPECT_FLOAT_EQ(EvaluateKeys(std::vector<float>{0, 1, 3}, 0.75f), 2);
  EXPECT_FLOAT_EQ(EvaluateKeys(std::vector<float>{0, 1, 3}, 2.0f), 3);
  EXPECT_EQ(EvaluateKeys(std::vector<Color>{Color(0, 0, 0, 0), Color(1, 1, 1, 1)}, 0.5f), Color(0.5f, 0.5f, 0.5f, 0.5f));
}

TEST_F(ParticleTest, ACloneCopiesTheSettingsNotTheParticles) {
  Particles* p = Effect();
  p->burstTimes = {0};
  p->burstCounts = {6};
  p->lifetime = 3.5f;
  Show(p);
  EXPECT_EQ(p->particleCount(), 6);
  GameObject* copy = engine.Instantiate(p->gameObject());
  auto* q = copy->GetComponent<Particles>();
  EXPECT_FLOAT_EQ(q->lifetime, 3.5f);
  // Copied particles on top of this burst would make 12.
  EXPECT_EQ(q->particleCount(), 6);  // its own burst on creation
  Step();
  EXPECT_EQ(p->particleCount(), 6);
}

} // namespace
} // namespace tf::test
