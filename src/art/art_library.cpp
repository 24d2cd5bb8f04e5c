/*
 * Draws the game's sprites and files them in Assets under the name each one carries. RegisterArt
 * first looks for the sprite it adds last and returns if that is found; otherwise it draws the
 * tank parts, joins them into whole tanks, then adds the other sprites and two materials. The name
 * list is written by hand apart from the drawing code, so a sprite added to or dropped from one
 * must change in the other too.
 */
#include "art/art_library.h"

#include "art/art_parts.h"
#include "runtime/core/assets.h"
#include "runtime/render/mesh.h"

namespace tf {

const std::vector<std::string>& ArtSpriteNames() {
  static const std::vector<std::string> names = {
      "tank_player_hull", "tank_player_turret", "tank_player", "tank_enemy_hull", "tank_enemy_turret", "tank_enemy",
      "bullet_player",    "bullet_enemy",       "explosion",   "smoke",           "particle_soft",     "particle_spark",
      "pickup_crate",     "tile_grass",         "tile_road",   "tile_water",      "cloud",           "white",             "ui_rounded",
      "ui_circle"};
  return names;
}

void RegisterArt() {
  // Already there (and not cleared since): nothing to do.
  if (Assets::Find<SpriteImage>("ui_circle")) return;
  using namespace art;
  auto add = [](std::shared_ptr<SpriteImage> s) {
    // Copied out first: arguments may be evaluated in either order, so s->name beside std::move(s)
    // could read an emptied pointer.
    std::string name = s->name;
    Assets::Add<SpriteImage>(std::move(name), std::shared_ptr<const SpriteImage>(std::move(s)));
  };
  auto playerHull = MakeTankHull("tank_player_hull", PlayerPalette(), false);
  auto playerTurret = MakeTankTurret("tank_player_turret", PlayerPalette(), false);
  auto enemyHull = MakeTankHull("tank_enemy_hull", EnemyPalette(), true);
  auto enemyTurret = MakeTankTurret("tank_enemy_turret", EnemyPalette(), true);
  add(MakeWholeTank("tank_player", *playerHull, *playerTurret));
  add(MakeWholeTank("tank_enemy", *enemyHull, *enemyTurret));
  add(playerHull);
  add(playerTurret);
  add(enemyHull);
  add(enemyTurret);
  add(MakePlayerBullet());
  add(MakeEnemyBullet());
  add(MakeExplosion());
  add(MakeSmoke());
  add(MakeSoftParticle());
  add(MakeSpark());
  add(MakeCrate());
  add(MakeGrassTile());
  add(MakeRoadTile());
  // Held in a variable because the "water" material below shares this same image.
  auto water = MakeWaterTile();
  add(water);
  add(MakeCloud());
  add(MakeWhite());
  add(MakeUiRounded());
  Assets::Add<Material>("default", std::make_shared<const Material>(Material{"default"}));
  Assets::Add<Material>("water", std::make_shared<const Material>(Material{"water", Color::White(), water, false, true}));
  add(MakeUiCircle());  // last: its presence means the set is complete
}

} // namespace tf
