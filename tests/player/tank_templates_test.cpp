// The shipped tank and bullet templates: they load, the two tanks differ, and a cloned tank
// fires, sounds and flashes as the game expects.
#include <algorithm>

#include "art/art_library.h"
#include "attacks/art/attack_art.h"
#include "player/art/player_art.h"
#include "player/parent_follower.h"
#include "player/metal_ball.h"
#include "player/pickup.h"
#include "player/supporter_tank.h"
#include "player/tank_features.h"
#include "runtime/render/particles.h"
#include "player_test_support.h"
#include "runtime/audio/audio_library.h"
#include "runtime/audio/sound_player.h"
#include "runtime/data/templates.h"
#include "runtime/render/render_system.h"
#include "runtime/render/sprite.h"
#include "support/shipped_assets.h"

namespace tf::test {
namespace {

class TankTemplatesTest : public PlayerTest {
protected:
  TankTemplatesTest() {
    Paths::SetAssetsDir(ShippedAssets());
    RegisterArt();
    RegisterPlayerArt();
    RegisterAttackArt();  // the tanks carry the special attacks, whose templates use this art
    AudioLibrary::Load(Paths::AssetsDir() / "audio");
  }
  GameObject* Template(const char* name) {
    GameObject* t = Templates::Find(name);
    EXPECT_NE(t, nullptr) << name;
    return t;
  }
  static const SpriteImage* HullSprite(const GameObject& tank) {
    Transform* hull = tank.transform().Find("Hull");
    return hull ? hull->gameObject().GetComponent<Sprite>()->sprite.get() : nullptr;
  }
};

TEST_F(TankTemplatesTest, EveryPlayerSideTemplateLoads) {
  for (const char* name : {"Tank 0", "Tank 1", "Player Bullet", "Rapid Bullet", "Heavy Shell", "Enemy Bullet",
                           "Enemy Shell", "Enemy Orb", "Bullet Hit", "Enemy Bullet Hit", "Tank Explosion"})
    Template(name);
  // The hit and explosion effects are left out of this second list: the bullet tag, component and
  // body are asked only of what is fired.
  for (const char* bullet : {"Player Bullet", "Rapid Bullet", "Heavy Shell", "Enemy Bullet", "Enemy Shell", "Enemy Orb"}) {
    GameObject* t = Template(bullet);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->tag(), "Bullet") << bullet;
    EXPECT_NE(t->GetComponent<Bullet>(), nullptr) << bullet;
    EXPECT_NE(t->GetComponent<Rigidbody>(), nullptr) << bullet;
  }
  EXPECT_TRUE(Template("Enemy Orb")->GetComponent<Bullet>()->useHealth);
  // Other folders' templates need their own art, which this test does not draw.
  for (const std::string& e : errors) EXPECT_EQ(e.find("templates/player/"), std::string::npos) << e;
}

TEST_F(TankTemplatesTest, TheTwoTanksLookAndPlayDifferently) {
  GameObject* light = Template("Tank 0");
  GameObject* heavy = Template("Tank 1");
  ASSERT_TRUE(light && heavy);
  EXPECT_NE(HullSprite(*light), nullptr);
  EXPECT_NE(HullSprite(*light), HullSprite(*heavy));
  const Player* a = light->GetComponent<Player>();
  const Player* b = heavy->GetComponent<Player>();
  EXPECT_NE(light->GetComponent<HealthHandler>()->maxHealth, heavy->GetComponent<HealthHandler>()->maxHealth);
  EXPECT_NE(a->bulletDamage, b->bulletDamage);
  EXPECT_NE(a->bulletLevels[0].amount, b->bulletLevels[0].amount);
  for (const Player* tank : {a, b}) {
    ASSERT_EQ(tank->bulletLevels.size(), 3u);
    for (const BulletLevel& level : tank->bulletLevels) EXPECT_TRUE(level.bulletTemplate);
    EXPECT_TRUE(tank->additionalLevel.bulletTemplate);
    EXPECT_TRUE(tank->shelter);
    EXPECT_FALSE(tank->shelter->shown());
    EXPECT_EQ(tank->shelter->tag(), "Shelter");
    EXPECT_TRUE(tank->dieEffect);
    EXPECT_TRUE(tank->engineIdle && tank->engineDriving);
  }
}

TEST_F(TankTemplatesTest, AClonedTankFiresWithSoundAndFlashesWhenHit) {
  SceneCamera();
  for (const char* name : {"Tank 0", "Tank 1"}) {
    SCOPED_TRACE(name);
    Player* tank = SpawnTank(Template(name));
    EXPECT_EQ(tank->gameObject().tag(), "Player");
    std::vector<Bullet*> salvo = LiveBullets();
    // The main gun's salvo, and the second gun's where the tank carries one (tank 1 does).
    const size_t main = size_t(tank->bulletLevels[0].amount);
    const size_t second = tank->activeAdditionalLevel ? size_t(tank->additionalLevel.amount) : 0;
    ASSERT_EQ(salvo.size(), main + second);
    const int32_t each = tank->bulletDamage / tank->bulletLevels[0].amount;
    const auto mainShots = std::count_if(salvo.begin(), salvo.end(), [each](const Bullet* b) { return b->damage == each; });
    EXPECT_EQ(size_t(mainShots), main);
    SoundPlayer* shot = (*std::find_if(salvo.begin(), salvo.end(), [each](const Bullet* b) { return b->damage == each; }))
                            ->gameObject().GetComponent<SoundPlayer>();
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(shot->isPlaying());
    EXPECT_TRUE(tank->gameObject().GetComponent<SoundPlayer>()->isPlaying()) << "the engine idles";
    Sprite* hull = tank->transform().Find("Hull")->gameObject().GetComponent<Sprite>();
    Color rest = hull->color;
    tank->OnOverlapBegin(*FireBullet(false, {6, 6}, 10)->gameObject().GetComponent<Collider>());
    EXPECT_NE(hull->color, rest);
    for (Bullet* b : LiveBullets()) Destroy(b->gameObject());
    Destroy(tank->gameObject());
    Step();
  }
}

TEST_F(TankTemplatesTest, AKilledTankLeavesItsExplosion) {
  Player* tank = SpawnTank(Template("Tank 0"));
  tank->healthHandler()->SetCurrentHealth(0);
  EXPECT_EQ(run.loses, 1);
  Step();
  bool exploded = false;
  for (GameObject* root : engine.activeScene().roots())
    exploded |= root->name().starts_with("Tank Explosion") && root->GetComponent<SoundPlayer>() != nullptr;
  EXPECT_TRUE(exploded);
}

TEST_F(TankTemplatesTest, ALaserPickupShowsTheBeamForTenSeconds) {
  Player* tank = SpawnTank(Template("Tank 0"));
  ASSERT_TRUE(tank->lesser);
  EXPECT_EQ(tank->lesser->gameObject().tag(), "Lesser");
  auto* pickup = engine.CreateObject("pickup")->AddComponent<Pickup>();
  pickup->attackIndex = 4;
  pickup->IncreaseAttack(*tank);
  Step();
  EXPECT_TRUE(tank->lesser->gameObject().shown());
  StepSeconds(10.8f);  // the power-up ends, the beam fades with its last particles
  EXPECT_FALSE(tank->lesser->gameObject().shown());
  Pickup::SetSpecialAttackEvent(nullptr);
}

TEST_F(TankTemplatesTest, ABadlyDamagedTankSmokesAndItsSmokeGoesWithIt) {
  for (const char* name : {"Tank 0", "Tank 1"}) {
    Player* tank = SpawnTank(Template(name));
    PlayerSmoke* smoke = engine.FindFirst<PlayerSmoke>(true);
    ASSERT_NE(smoke, nullptr) << name;
    Step();
    EXPECT_FALSE(smoke->gameObject().shown()) << name;
    HealthHandler* health = tank->healthHandler();
    health->SetCurrentHealth(health->maxHealth / 10);
    Step();
    EXPECT_TRUE(smoke->gameObject().shown()) << name;
    Ref<PlayerSmoke> gone(smoke);
    health->SetCurrentHealth(0);
    Step(2);
    EXPECT_FALSE(gone) << name;  // no smoke left burning where the tank was
  }
}

} // namespace
} // namespace tf::test

namespace tf::test {
namespace {

// Tanks 2 to 15 are built like tank 0 (even) or tank 1 (odd): the same parts and components, so a
// part added to those two (an effect, a sound) must reach them too. Only paint, size, health,
// damage and the gun features (the parts under "Weapons") differ, and those rise with the price.
class TankFamilyTest : public TankTemplatesTest {
protected:
  static std::vector<std::string> Shape(const GameObject& o) {
    std::vector<std::string> out;
    for (const auto& c : o.components()) out.push_back(c->Type().name);
    for (Transform* child : o.transform().children()) {
      if (child->gameObject().name() == "Weapons") continue;
      out.push_back("[" + child->gameObject().name());
      for (std::string& s : Shape(child->gameObject())) out.push_back(std::move(s));
      out.push_back("]");
    }
    return out;
  }
};

TEST_F(TankFamilyTest, EveryTankIsBuiltLikeTheFirstTwoAndStrongerThanTheOneBefore) {
  // Starting from 0 asks only a positive value of the first tank; after that each must beat its
  // direct neighbour, across the even and odd families alike.
  int32_t health = 0, damage = 0;
  for (int i = 0; i < 16; ++i) {
    GameObject* tank = Template(("Tank " + std::to_string(i)).c_str());
    ASSERT_TRUE(tank);
    // Tanks 0 and 1 are compared with themselves, which passes trivially; they are in the loop for
    // the order of health and damage.
    GameObject* base = Template(i % 2 ? "Tank 1" : "Tank 0");
    EXPECT_EQ(Shape(*tank), Shape(*base)) << "Tank " << i;
    const int32_t h = tank->GetComponent<HealthHandler>()->maxHealth, d = tank->GetComponent<Player>()->bulletDamage;
    EXPECT_GT(h, health) << "Tank " << i;
    EXPECT_GT(d, damage) << "Tank " << i;
    health = h;
    damage = d;
  }
}

// Each tank brings one step of the price list beyond the one before: a feature more, or one grown
// stronger (a bullet, a blade, an escort more); none is ever taken away except the ball, which tank
// 5 trades for blades. So no two tanks report the same features, and the groups bring what the
// price list promises: the second gun in the first, blades or the ball in the second, the field in
// the third and escorts in the fourth.
TEST_F(TankFamilyTest, EveryTankBringsOneStepOfTheFeatureLadder) {
  const std::vector<std::vector<std::string>> ladder{
      {},
      {"secondGun2"},
      {"secondGun3"},
      {"secondGun4"},
      {"secondGun4", "metalBall"},
      {"secondGun4", "blades2"},
      {"secondGun4", "metalBall", "blades2"},
      {"secondGun4", "metalBall", "blades3"},
      {"secondGun4", "metalBall", "blades3", "field"},
      {"secondGun5", "metalBall", "blades3", "field"},
      {"secondGun5", "metalBall", "blades4", "field"},
      {"secondGun6", "metalBall", "blades4", "field"},
      {"secondGun6", "metalBall", "blades4", "field", "supporters"},
      {"secondGun6", "metalBall", "blades4", "field", "supporters2"},
      {"secondGun6", "metalBall", "blades5", "field", "supporters2"},
      {"secondGun6", "metalBall", "blades5", "field", "supporters3"}};
  for (int i = 0; i < 16; ++i) {
    GameObject* tank = Template(("Tank " + std::to_string(i)).c_str());
    ASSERT_TRUE(tank);
    const Player& p = *tank->GetComponent<Player>();
    EXPECT_EQ(TankFeatureNames(p), ladder[size_t(i)]) << "Tank " << i;
    // The parts the features name are the tank's own, ready for play as the gun expects them.
    for (const Ref<Transform>& blade : p.boomeranges) {
      ASSERT_TRUE(blade) << "Tank " << i;
      EXPECT_TRUE(blade->gameObject().CompareTag("Boomerange")) << "Tank " << i;
      EXPECT_FALSE(blade->gameObject().shown()) << "blades come out on their first flight";
    }
    if (GameObject* field = p.electricObj.Get()) {
      EXPECT_TRUE(field->CompareTag("Shelter")) << "the field stops bullets and hurts what touches it";
      EXPECT_FALSE(field->shown());
    }
    if (GameObject* ball = p.metalBall.Get()) {
      const MetalBall* swing = ball->GetComponent<MetalBall>();
      ASSERT_TRUE(swing) << "Tank " << i;
      EXPECT_TRUE(swing->point0 && swing->point1) << "Tank " << i;
    }
    for (const Ref<GameObject>& escort : p.defaultSupporterTemplates) {
      ASSERT_TRUE(escort) << "Tank " << i;
      const SupporterTank* s = escort->GetComponent<SupporterTank>();
      ASSERT_TRUE(s);
      EXPECT_GT(s->lifeTime, 150) << "escorts last the whole level";
    }
  }
}

TEST_F(TankFamilyTest, TheMenusNameTheFeaturesInWords) {
  struct Case { const char* tank; const char* words; } cases[] = {
      {"Tank 0", "No extra weapons"},
      {"Tank 3", "Second gun x4"},
      {"Tank 5", "Second gun x4, Blades x2"},
      {"Tank 12", "Second gun x6, Metal ball, Blades x4, Electric field, Escorts"},
      {"Tank 15", "Second gun x6, Metal ball, Blades x5, Electric field, Escorts x3"}};
  for (const Case& c : cases) EXPECT_EQ(DescribeTankFeatures(*Template(c.tank)->GetComponent<Player>()), c.words);
}

} // namespace
} // namespace tf::test
