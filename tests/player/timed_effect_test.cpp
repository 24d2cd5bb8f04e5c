// How long effect clones live: timed by their particle effect's cycle, until its last particle, or
// (die effects) a fixed time.
#include <functional>

#include "player/timed_effect.h"
#include "runtime/render/particles.h"
#include "support/engine_harness.h"

namespace tf::test {
namespace {

class TimedEffectTest : public EngineTest {
protected:
  /// An effect template; with `particles`, a child carries a particle effect of a 1 s cycle whose
  /// particles live 0.5 s.
  GameObject* Effect(bool particles) {
    GameObject* t = engine.CreateTemplate("effect");
    if (particles) {
      auto* ps = engine.CreateTemplate("sparks", &t->transform())->AddComponent<Particles>();
      ps->duration = 1;
      ps->lifetime = 0.5f;
    }
    return t;
  }
};

TEST_F(TimedEffectTest, AClonesLifeFollowsItsParticleEffectOrTheFallback) {
  using Spawn = std::function<GameObject*(const GameObject&)>;
  const Spawn timed = [](const GameObject& e) { return SpawnTimedEffect(e, {1, 2, 0}, Quat::Identity()); };
  const Spawn lingering = [](const GameObject& e) { return SpawnLingeringEffect(e, {1, 2, 0}, Quat::Identity(), 3); };
  const Spawn die = [](const GameObject& e) { return SpawnDieEffect(e, {1, 2, 0}); };
  struct Case {
    const char* what;
    bool particles;
    Spawn spawn;
    float seconds;  // how long the clone lives
  };
  const Case cases[] = {
      {"timed, with particles: the cycle", true, timed, 1.0f},
      {"timed, without: 2 s", false, timed, 2.0f},
      {"lingering, with particles: the cycle and the last particle's life", true, lingering, 1.5f},
      {"lingering, without: the fallback", false, lingering, 3.0f},
      {"a die effect, with particles: 5 s all the same", true, die, 5.0f},
  };
  for (const Case& c : cases) {
    Ref<GameObject> clone = c.spawn(*Effect(c.particles));
    ASSERT_TRUE(clone) << c.what;
    EXPECT_NEAR(clone->transform().position().x, 1, 1e-6) << c.what;
    StepSeconds(c.seconds - 0.1f);
    EXPECT_TRUE(clone) << c.what << ": gone too early";
    StepSeconds(0.2f);
    EXPECT_FALSE(clone) << c.what << ": still there";
  }
}

} // namespace
} // namespace tf::test
