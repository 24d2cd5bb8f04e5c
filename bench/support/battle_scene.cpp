/*
 * Builds a repeatable load for timing the renderer: still sprites, particle effects and a HUD.
 * BuildBattle creates the objects once and finishes by calling AddBattleHud, whose HudLoad
 * component then submits its canvas commands afresh in each LateUpdate. Positions come from one
 * fixed-seed number sequence, so two runs with the same total lay out the same scene.
 */
#include "bench/support/battle_scene.h"

#include <fmt/format.h>

#include "runtime/core/assets.h"
#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/render/camera.h"
#include "runtime/render/canvas_draw.h"
#include "runtime/render/particles.h"
#include "runtime/render/sprite.h"

namespace tf {
namespace {

// Draws 50 UI elements per frame: panels, icons and labels, as a level's HUD and a menu would.
class HudLoad final : public Component {
  TF_COMPONENT(HudLoad)
public:
  void LateUpdate() override {
    CanvasDraw* canvas = CanvasDraw::Current();
    // Without a current canvas there is nowhere to draw, so the frame goes by without the HUD.
    if (!canvas) return;
    auto icon = Assets::Find<SpriteImage>("pickup_crate");
    auto round = Assets::Find<SpriteImage>("ui_rounded");
    for (int i = 0; i < 20; ++i)
      canvas->FillRect({40.0f + float(i % 4) * 250, 1400.0f + float(i / 4) * 120, 220, 100}, Color(0, 0, 0, 0.45f));
    for (int i = 0; i < 15; ++i)
      canvas->DrawSprite({60.0f + float(i % 5) * 200, 200.0f + float(i / 5) * 160, 120, 120}, i % 2 ? icon : round,
                         Color(1, 1, 1, 0.9f));
    // Three columns, rows stepping up by 90: i = 14 gives "Score 1518" at x 720, y 1540.
    for (int i = 0; i < 15; ++i)
      canvas->DrawText(fmt::format("Score {}", 1000 + i * 37), {40.0f + float(i % 3) * 340, 1900.0f - float(i / 3) * 90, 320, 80},
                       TextStyle{.size = 44, .align = TextAlign::Center});
  }
};
TF_REGISTER_COMPONENT(HudLoad)

} // namespace

void AddBattleHud() { CreateObject("HUD")->AddComponent<HudLoad>(); }

void BuildBattle(int total) {
  GameObject* cam = CreateObject("Main Camera");
  cam->SetTag("Camera");
  cam->AddComponent<Camera>();
  // 136 opaque ground tiles cover the picture.
  int sprites = 0;
  // Tile centres run from -7 to 7 across and -16 to 16 up, 2 units apart; columns 3 and 4 form the
  // road.
  for (int row = 0; row < 17; ++row)
    for (int col = 0; col < 8; ++col, ++sprites) {
      GameObject* t = CreateObject("Tile");
      t->transform().SetPosition({-7 + 2.0f * float(col), -16 + 2.0f * float(row), 0});
      auto* r = t->AddComponent<Sprite>();
      r->sprite = Assets::Find<SpriteImage>(col == 3 || col == 4 ? "tile_road" : "tile_grass");
      r->sortingLayer = "Background";
    }
  // The rest: tanks, turrets, bullets and crates scattered and turned, some tinted or additive.
  const char* kinds[] = {"tank_enemy_hull", "tank_enemy_turret", "bullet_player", "bullet_enemy", "pickup_crate",
                         "bullet_player", "bullet_enemy", "tank_player_hull"};
  uint32_t seed = 7;
  // The unsigned product wraps at 32 bits. Dropping the low 8 leaves 24, which a float holds
  // exactly, so the result stays below 1.
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return float(seed >> 8) / float(1 << 24);
  };
  // Counting goes on from the 136 tiles, so a total of 1000 adds 864 things and one of 136 or less
  // adds none.
  for (int i = 0; sprites < total; ++i, ++sprites) {
    GameObject* o = CreateObject("Thing");
    // Braces evaluate left to right, which fixes the order of the draws. An extra next() here
    // would move everything placed after it, the effects included.
    o->transform().SetPosition({next() * 16 - 8, next() * 32 - 16, 0});
    o->transform().SetRotation(Quat::FromZ(next() * 360));
    auto* r = o->AddComponent<Sprite>();
    r->sprite = Assets::Find<SpriteImage>(kinds[i % 8]);
    r->sortingLayer = i % 8 < 2 || i % 8 == 7 ? "Units" : "Bullets";
    r->additive = i % 8 == 3;
    // 5 and 8 share no factor, so the tint reaches each of the eight kinds within 40 sprites.
    if (i % 5 == 0) r->color = Color(1, 0.8f, 0.8f, 0.9f);
  }
  // 2,000 particles: 20 effects of about 100 each (100 per second living 1 s), soft additive
  // glows and smoke.
  for (int e = 0; e < 20; ++e) {
    GameObject* o = CreateObject("Effect");
    o->transform().SetPosition({next() * 14 - 7, next() * 28 - 14, 0});
    auto* p = o->AddComponent<Particles>();
    p->sprite = Assets::Find<SpriteImage>(e % 2 ? "smoke" : "particle_soft");
    p->additive = e % 2 == 0;
    p->sortingLayer = "Effects";
    p->lifetime = 1.0f;
    p->rateOverTime = 100;
    p->maxParticles = 150;
    p->startSpeed = 2;
    p->shapeAngle = 360;
    p->startSize = 0.5f;
    p->sizeOverLifetime = {0.5f, 1.5f};
    p->colorOverLifetime = {Color(1, 1, 1, 1), Color(1, 1, 1, 0)};
  }
  AddBattleHud();
}


} // namespace tf
