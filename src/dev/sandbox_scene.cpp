/*
 * Builds two scenes in code and enters them in the scene table as "Sandbox" and "Sprites". A
 * builder first registers the art, then makes a camera and creates objects through small helpers
 * that look sprites up in Assets by name. Motion is left to the components attached along the way,
 * so nothing here runs per frame once a scene is built. Particle objects take a stricter path:
 * they are created hidden, filled in and shown last.
 */
#include "dev/sandbox_scene.h"

#include "art/art_library.h"
#include "dev/sandbox_components.h"
#include "runtime/core/assets.h"
#include "runtime/core/engine.h"
#include "runtime/core/scene_table.h"
#include "runtime/render/camera.h"
#include "runtime/render/mesh.h"
#include "runtime/render/particles.h"
#include "runtime/render/sprite.h"

namespace tf {
namespace {

// The position is local to `parent` when there is one and a world position otherwise. The sprite
// is already attached on return, so callers can go on to scale or tint the object or add
// components.
GameObject* SpriteObject(const char* name, const char* sprite, Vec3 position, const char* layer, int order = 0,
                         Transform* parent = nullptr) {
  GameObject* o = CreateObject(name, parent);
  if (parent) o->transform().SetLocalPosition(position);
  else o->transform().SetPosition(position);
  auto* r = o->AddComponent<Sprite>();
  r->sprite = Assets::Find<SpriteImage>(sprite);
  r->sortingLayer = layer;
  r->sortingOrder = order;
  return o;
}

void BuildGround() {
  // 8 x 16 tiles of 2 units cover the 16 x 32 view; a dirt road runs up the middle.
  GameObject* ground = CreateObject("Ground");
  for (int row = 0; row < 17; ++row)
    for (int col = 0; col < 8; ++col) {
      // Column 0 lands at x = -7 and column 7 at x = 7, so two-unit tiles reach from -8 to 8; rows
      // 0 to 16 run from y = -16 to 16. Columns 3 and 4, at x = -1 and 1, form the road.
      float x = -7 + 2.0f * float(col), y = -16 + 2.0f * float(row);
      bool road = col == 3 || col == 4;
      SpriteObject("Tile", road ? "tile_road" : "tile_grass", {x, y, 0}, "Background", 0, &ground->transform());
    }
}

// The turret is a child of the hull at local zero, so it follows the hull's position and scale,
// and order 1 draws it over the hull's 0 in the same layer. Only the turret gets a spinner; the
// hull is returned for the caller to scale or set orbiting.
GameObject* Tank(const char* name, bool enemy, Vec3 position, float turretSpeed) {
  GameObject* hull = SpriteObject(name, enemy ? "tank_enemy_hull" : "tank_player_hull", position, "Units", 0);
  GameObject* turret = SpriteObject("Turret", enemy ? "tank_enemy_turret" : "tank_player_turret", {0, 0, 0}, "Units", 1,
                                    &hull->transform());
  turret->AddComponent<SandboxSpinner>()->degreesPerSecond = turretSpeed;
  return hull;
}

// Effects are configured while hidden and then shown, as a data file's objects are: a particle
// system plays on creation with the settings it has then.
GameObject* HiddenObject(const char* name, Vec3 position, Transform* parent = nullptr) {
  GameObject* o = CreateObject(name, parent);
  // Hidden before any component can be added. The caller has to call SetShown(true) itself once
  // every field is set.
  o->SetShown(false);
  if (parent) o->transform().SetLocalPosition(position);
  else o->transform().SetPosition(position);
  return o;
}

// Three particle systems under one root: fire, sparks and smoke. All have a duration of 1.35,
// which keeps their cycles the same length, and a continuous rate of 0, so the particles come from
// the bursts.
void BuildExplosion(Vec3 at) {
  GameObject* root = HiddenObject("Explosion", at);
  auto fire = root->AddComponent<Particles>();
  fire->sprite = Assets::Find<SpriteImage>("explosion");
  fire->sortingLayer = "Effects";
  fire->duration = 1.35f;
  fire->rateOverTime = 0;
  fire->burstTimes = {0, 0.08f};
  // Times and counts are parallel lists, here 9 particles at 0 and 5 more at 0.08, so they need
  // the same number of entries.
  fire->burstCounts = {9, 5};
  fire->lifetime = 0.9f;
  fire->lifetimeVariation = 0.4f;
  fire->startSpeed = 2.2f;
  fire->speedVariation = 0.8f;
  fire->shapeAngle = 360;
  fire->shapeRadius = 0.3f;
  fire->startSize = 2.8f;
  fire->sizeVariation = 0.5f;
  fire->rotationVariation = 180;
  fire->angularVariation = 90;
  fire->sizeOverLifetime = {0.4f, 1.1f, 1.3f};
  fire->colorOverLifetime = {Color(1, 1, 1, 1), Color(1, 0.8f, 0.6f, 0.9f), Color(0.4f, 0.3f, 0.3f, 0)};
  fire->drag = 2.5f;

  GameObject* sparks = CreateObject("Sparks", &root->transform());  // hidden with its parent
  auto s = sparks->AddComponent<Particles>();
  s->sprite = Assets::Find<SpriteImage>("particle_spark");
  s->sortingLayer = "Effects";
  // Order 2 here against -1 for the smoke puts the sparks in front of it within the "Effects"
  // layer.
  s->sortingOrder = 2;
  s->additive = true;
  s->duration = 1.35f;
  s->rateOverTime = 0;
  s->burstTimes = {0};
  s->burstCounts = {50};
  s->lifetime = 0.7f;
  s->lifetimeVariation = 0.5f;
  s->startSpeed = 11;
  s->speedVariation = 0.6f;
  s->shapeAngle = 360;
  s->startSize = 0.9f;
  s->alignToVelocity = true;
  s->drag = 3;
  s->startColor = Color(1, 0.75f, 0.35f, 1);
  s->colorOverLifetime = {Color(1, 1, 1, 1), Color(1, 0.5f, 0.2f, 0)};

  GameObject* smoke = CreateObject("Smoke", &root->transform());
  auto m = smoke->AddComponent<Particles>();
  m->sprite = Assets::Find<SpriteImage>("smoke");
  m->sortingLayer = "Effects";
  m->sortingOrder = -1;
  m->duration = 1.35f;
  m->rateOverTime = 0;
  m->burstTimes = {0.05f, 0.25f};
  m->burstCounts = {6, 4};
  // Longer than the 1.35 duration, so smoke of one cycle can still be in the air when the next one
  // bursts.
  m->lifetime = 2.0f;
  m->lifetimeVariation = 0.3f;
  m->startSpeed = 1.2f;
  m->speedVariation = 0.7f;
  m->shapeAngle = 360;
  m->shapeRadius = 0.5f;
  m->startSize = 1.6f;
  m->sizeVariation = 0.4f;
  m->rotationVariation = 180;
  m->angularVariation = 30;
  m->gravity = {0.3f, 0.6f};
  m->sizeOverLifetime = {0.6f, 1.4f, 2.0f};
  m->startColor = Color(0.55f, 0.52f, 0.5f, 0.9f);
  // Alpha goes 0, 0.8, 0: a puff fades in and out instead of popping.
  m->colorOverLifetime = {Color(1, 1, 1, 0), Color(1, 1, 1, 0.8f), Color(1, 1, 1, 0)};
  // Comes after the children are configured, because showing the root shows them too and so starts
  // all three systems together.
  root->SetShown(true);
}

void BuildExhaust(Transform& tank) {
  // A thin trail of exhaust behind the player's tank and a glow of engine heat.
  GameObject* o = HiddenObject("Exhaust", {0, -0.85f, 0}, &tank);
  // Half a turn points the emitter's up axis at the tank's rear. The offset above is in the tank's
  // own units: at the player's scale of 1.6, -0.85 puts the exhaust 1.36 units behind the centre.
  o->transform().SetLocalRotation(Quat::FromZ(180));
  auto p = o->AddComponent<Particles>();
  p->sprite = Assets::Find<SpriteImage>("particle_soft");
  p->sortingLayer = "Units";
  p->sortingOrder = -1;
  p->rateOverTime = 28;
  p->lifetime = 1.4f;
  p->lifetimeVariation = 0.3f;
  p->startSpeed = 1.2f;
  p->speedVariation = 0.4f;
  p->shapeAngle = 40;
  p->startSize = 0.45f;
  p->sizeOverLifetime = {0.6f, 1.6f, 2.4f};
  p->startColor = Color(0.35f, 0.36f, 0.33f, 0.7f);
  p->colorOverLifetime = {Color(1, 1, 1, 0.8f), Color(1, 1, 1, 0)};
  o->SetShown(true);
}

void BuildGuns() {
  // Streams of the two bullet kinds, the player's going up with additive glow, the enemy's down.
  for (int i = 0; i < 6; ++i) {
    // The player's bullets start 4 units apart from y = -8 to 12, alternating between x = -0.5 and
    // 0.5. The enemy's start 5 apart from y = 14 down to -11, in columns at x = -5.5, -4.6 and
    // -3.7.
    float y = -8 + 4.0f * float(i);
    GameObject* b = SpriteObject("Bullet", "bullet_player", {-0.5f + 1.0f * float(i % 2), y, 0}, "Bullets");
    b->transform().SetLocalScale({1.4f, 1.4f, 1});
    b->AddComponent<SandboxDrift>()->velocity = {0, 7};
    // Past this limit SandboxDrift brings the bullet back on the other side, so six bullets make
    // an endless stream. At speed 7 the 33 units from -16.5 to 16.5 take about 4.7 seconds.
    b->GetComponent<SandboxDrift>()->limit = {9, 16.5f};
    GameObject* e = SpriteObject("Enemy Bullet", "bullet_enemy", {-5.5f + 0.9f * float(i % 3), 14 - 5.0f * float(i), 0},
                                 "Bullets");
    e->GetComponent<Sprite>()->additive = true;
    e->transform().SetLocalScale({1.5f, 1.5f, 1});
    e->AddComponent<SandboxDrift>()->velocity = {0.4f, -5};
    e->GetComponent<SandboxDrift>()->limit = {9, 16.5f};
  }
}

void BuildWater() {
  GameObject* o = CreateObject("Water");
  o->transform().SetPosition({0, 11.2f, 0});
  auto* shape = o->AddComponent<MeshShape>();
  shape->sharedMesh = MakeGridMesh(12, 4.4f, 25, 10);
  // The factors are half of the 12 and 4.4 passed to MakeGridMesh; change them together with the
  // mesh size to keep the texture in proportion.
  for (Vec2& uv : shape->sharedMesh->uv) uv = {uv.x * 6, uv.y * 2.2f};  // 2 texture repeats per unit... about 1 per 2 units
  auto* r = o->AddComponent<MeshDrawer>();
  r->sharedMaterial = Assets::Find<Material>("water");
  r->sortingLayer = "Ground";
  // SandboxWave takes its rest positions from the MeshShape at Start, so the mesh has to be
  // assigned by then.
  o->AddComponent<SandboxWave>();
  // A sandy bank around the pond.
  GameObject* bank = SpriteObject("Bank", "ui_rounded", {0, 11.2f, 0.5f}, "Ground", -1);
  // Sized independently of the 12 x 4.4 water mesh, so resizing the pond means resizing the bank
  // as well.
  bank->transform().SetLocalScale({13.0f, 5.4f, 1});
  bank->GetComponent<Sprite>()->color = Color(0.55f, 0.45f, 0.28f, 1);
}

void BuildSandbox(Scene&) {
  // Must come before the helpers run, since they find the sprites by name.
  RegisterArt();
  GameObject* cam = CreateObject("Main Camera");
  cam->SetTag("Camera");
  cam->transform().SetPosition({0, 0, -10});
  cam->AddComponent<Camera>();

  BuildGround();
  BuildWater();

  GameObject* player = Tank("Player Tank", false, {0, -5.6f, 0}, 40);
  player->transform().SetLocalScale({1.6f, 1.6f, 1});
  BuildExhaust(player->transform());
  for (int i = 0; i < 3; ++i) {
    GameObject* enemy = Tank("Enemy Tank", true, {0, 0, 0}, -60);
    enemy->transform().SetLocalScale({1.3f, 1.3f, 1});
    auto* orbit = enemy->AddComponent<SandboxOrbit>();
    orbit->centre = {0, 2.6f};
    orbit->radius = 4.4f;
    orbit->degreesPerSecond = 18;
    // Phases 30, 150 and 270 spread the three tanks evenly, and their equal speed keeps them 120
    // degrees apart. The zero position given to Tank is replaced by the orbit.
    orbit->phase = 30.0f + 120.0f * float(i);
    orbit->Update();  // placed before the first frame is drawn
  }
  const Vec3 crates[] = {{-5.6f, 7.8f, 0}, {5.2f, -5.6f, 0}, {-5.0f, -5.4f, 0}};
  for (int i = 0; i < 3; ++i) {
    GameObject* c = SpriteObject("Pickup", "pickup_crate", crates[i], "Units", 0);
    c->transform().SetLocalScale({1.4f, 1.4f, 1});
    c->AddComponent<SandboxSpinner>()->degreesPerSecond = i % 2 ? -35.0f : 50.0f;
  }
  BuildGuns();
  BuildExplosion({4.4f, 7.2f, 0});

  for (int i = 0; i < 3; ++i) {
    // The clouds start at (-8, 13), (-1, 2) and (6, -9). The middle one is larger, 2.0 against
    // 1.6, and sideways speeds of 0.6, 0.8 and 1.0 keep them from moving as a block.
    GameObject* cloud = SpriteObject("Cloud", "cloud", {-8 + 7.0f * float(i), 13 - 11.0f * float(i), 0}, "Foreground");
    cloud->transform().SetLocalScale({1.6f + 0.4f * float(i % 2), 1.6f + 0.4f * float(i % 2), 1});
    cloud->GetComponent<Sprite>()->color = Color(1, 1, 1, 0.75f);
    cloud->AddComponent<SandboxDrift>()->velocity = {0.6f + 0.2f * float(i), -0.3f};
    cloud->GetComponent<SandboxDrift>()->limit = {12, 18};
  }
  CreateObject("Overlay")->AddComponent<SandboxOverlay>();
}

// Every sprite of the art set on a grid at twice the game's scale, named, for reviewing the art.
void BuildSpriteSheet(Scene&) {
  RegisterArt();
  GameObject* cam = CreateObject("Main Camera");
  cam->SetTag("Camera");
  cam->transform().SetPosition({0, 0, -10});
  cam->AddComponent<Camera>()->halfViewHeight = 9;
  cam->GetComponent<Camera>()->backgroundColor = Color(0.36f, 0.40f, 0.33f, 1);
  const auto& names = ArtSpriteNames();
  for (size_t i = 0; i < names.size(); ++i) {
    // `i / 4` is an integer division, giving four sprites to a row: i = 5 is column 1 of row 1, at
    // x = -1.13, y = 3.5.
    float x = -3.4f + 2.27f * float(i % 4), y = 6.6f - 3.1f * float(i / 4);
    // The sprite's name doubles as the object's name because SandboxLabels writes the object's
    // name under it.
    SpriteObject(names[i].c_str(), names[i].c_str(), {x, y, 0}, "Default");
  }
  CreateObject("Labels")->AddComponent<SandboxLabels>();
}

} // namespace

// The static flag keeps a repeated call from adding the builders again, which would leave each
// scene with more than one entry for the same content.
void RegisterSandboxScene() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  SceneTable::AddScene("Sandbox");
  SceneTable::AddBuilder("Sandbox", BuildSandbox);
  SceneTable::AddScene("Sprites");
  SceneTable::AddBuilder("Sprites", BuildSpriteSheet);
}

} // namespace tf
