#pragma once
// The sprite makers behind RegisterArt, one file per family.
#include <memory>

#include "runtime/render/art/art_canvas.h"

namespace tf::art {

/// Pixels per world unit of all game art: at the default 540 x 1080 picture a unit is 33.75
/// pixels, so sprites are drawn at about half size (sharp up to a 1080 x 2160 window).
inline constexpr float kPixelsPerUnit = 64;

/// Casts a soft shadow of what `shape` holds onto `target` (down-right), then draws `shape` over it.
void WithShadow(ArtCanvas& target, const ArtCanvas& shape, int offset = 4, int blur = 2, float opacity = 0.45f);
/// `shape` with its shadow, on a new canvas of the same size.
ArtCanvas Shadowed(const ArtCanvas& shape, int offset, int blur, float opacity);
/// A soft round falloff: 1 at the centre `c` to 0 at radius `r` (pixels), smooth.
float Falloff(Vec2 p, Vec2 c, float r);
/// Noise speckle that makes paint look worn: `tint` over the paint with up to `strength` opacity.
Paint Worn(uint32_t seed, float strength, Color tint);

struct TankPalette {
  Color base, light, dark, outline, accent, accentDark, track, trackLight;
};
TankPalette PlayerPalette();
TankPalette EnemyPalette();

std::shared_ptr<SpriteImage> MakeTankHull(const char* name, const TankPalette& p, bool enemy);
std::shared_ptr<SpriteImage> MakeTankTurret(const char* name, const TankPalette& p, bool enemy);
/// Hull and turret in one picture (menus, icons).
std::shared_ptr<SpriteImage> MakeWholeTank(const char* name, const SpriteImage& hull, const SpriteImage& turret);

std::shared_ptr<SpriteImage> MakePlayerBullet();
std::shared_ptr<SpriteImage> MakeEnemyBullet();
std::shared_ptr<SpriteImage> MakeExplosion();
std::shared_ptr<SpriteImage> MakeSmoke();
std::shared_ptr<SpriteImage> MakeSoftParticle();
std::shared_ptr<SpriteImage> MakeSpark();
std::shared_ptr<SpriteImage> MakeCrate();
std::shared_ptr<SpriteImage> MakeGrassTile();
std::shared_ptr<SpriteImage> MakeRoadTile();
std::shared_ptr<SpriteImage> MakeWaterTile();
std::shared_ptr<SpriteImage> MakeCloud();
std::shared_ptr<SpriteImage> MakeWhite();
std::shared_ptr<SpriteImage> MakeUiRounded();
std::shared_ptr<SpriteImage> MakeUiCircle();

} // namespace tf::art
