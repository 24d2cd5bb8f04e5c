// Rain: shown by its pool with a fresh wait; every spot falls below it and fades over the second
// half of its life, then is gone.
#include "enemies/rain.h"
#include "hazard_test_support.h"
#include "runtime/render/sprite.h"

namespace tf::test {
namespace {

class RainTest : public HazardTest {
protected:
  Rain* MakeRain(Vec3 at) {
    GameObject* o = engine.CreateObject("rain");
    o->SetShown(false);
    o->transform().SetPosition(at);
    Rain* r = o->AddComponent<Rain>();
    GameObject* spot = engine.CreateTemplate("spot");
    spot->AddComponent<Sprite>();
    r->spots = {Ref<GameObject>(spot)};
    r->minTime = r->maxTime = 100;  // only the spots the test asks for
    o->SetShown(true);
    return r;
  }
  GameObject* Spot() const { return engine.FindObject("spot(Clone)"); }
};

TEST_F(RainTest, InitShowsItAndDrawsTheWait) {
  MakeRun(false);
  Rain* r = MakeRain({0, 0, 0});
  r->minTime = 0.5f;
  r->maxTime = 2;
  r->Die();
  EXPECT_FALSE(r->gameObject().shown());
  r->Init();
  EXPECT_TRUE(r->gameObject().shown());
  EXPECT_GE(r->timer, 0.5f);
  EXPECT_LE(r->timer, 2);
}

TEST_F(RainTest, ASpotLiesBelowTheRainAndFadesOverItsSecondHalf) {
  MakeRun(true);
  Rain* r = MakeRain({1, 2, 0});
  r->offset = {0.5f, 0, 0};
  r->spotLifetime = 2;
  r->CreateSpot();
  GameObject* spot = Spot();
  ASSERT_TRUE(spot);
  EXPECT_EQ(spot->transform().position(), (Vec3{1.5f, 2, 9.01f}));
  Ref<GameObject> ref = spot;
  StepSeconds(0.9f);
  EXPECT_NEAR(ref->GetComponent<Sprite>()->color.a, 1, 1e-5f) << "opaque for the first half";
  StepSeconds(0.6f);
  const float a = ref->GetComponent<Sprite>()->color.a;
  EXPECT_GT(a, 0.3f);
  EXPECT_LT(a, 0.8f);
  StepSeconds(0.7f);
  EXPECT_FALSE(ref) << "gone at the end of its life";
}

TEST_F(RainTest, NoSpotKindsNoSpots) {
  MakeRun(false);
  Rain* r = MakeRain({0, 0, 0});
  r->spots.clear();
  r->CreateSpot();
  EXPECT_EQ(Spot(), nullptr);
}

} // namespace
} // namespace tf::test
