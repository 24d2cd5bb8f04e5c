// The art set: every sprite exists, is distinct, has content, valid pixels; tiles are seamless.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "art/art_library.h"
#include "runtime/core/assets.h"
#include "runtime/render/image.h"
#include "runtime/render/mesh.h"
#include "runtime/render/sprite_image.h"

namespace tf {
namespace {

class ArtTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { RegisterArt(); }
};

TEST_F(ArtTest, EverySpriteIsRegisteredDistinctAndHasVisiblePixels) {
  std::set<std::vector<uint32_t>> seen;
  for (const std::string& name : ArtSpriteNames()) {
    auto s = Assets::Find<SpriteImage>(name);
    ASSERT_TRUE(s) << name;
    EXPECT_EQ(s->name, name);
    ASSERT_EQ(s->pixels.size(), size_t(s->width) * size_t(s->height)) << name;
    EXPECT_LE(s->width, 256) << name;
    EXPECT_LE(s->height, 256) << name;
    size_t visible = 0;
    for (uint32_t p : s->pixels) {
      uint32_t a = p >> 24;
      ASSERT_LE((p >> 16) & 255, a) << name;
      ASSERT_LE((p >> 8) & 255, a) << name;
      ASSERT_LE(p & 255, a) << name;
      visible += a > 16;
    }
    EXPECT_GT(visible, s->pixels.size() / 20) << name;
    EXPECT_TRUE(seen.insert(s->pixels).second) << name << " looks like another sprite";
  }
  EXPECT_TRUE(Assets::Find<Material>("water"));
  EXPECT_TRUE(Assets::Find<Material>("default"));
}

TEST_F(ArtTest, TeamsHaveTheirColours) {
  // Mean straight colour of the visible pixels: the player's hull olive (green above blue), the
  // enemy's turret grey with red (red above green).
  auto mean = [](const SpriteImage& s) {
    double r = 0, g = 0, b = 0, n = 0;
    for (uint32_t p : s.pixels) {
      if ((p >> 24) < 250) continue;
      r += (p >> 16) & 255, g += (p >> 8) & 255, b += p & 255, n += 1;
    }
    return Color(float(r / n / 255), float(g / n / 255), float(b / n / 255));
  };
  Color player = mean(*Assets::Find<SpriteImage>("tank_player_hull"));
  EXPECT_GT(player.g, player.b + 0.08f);
  EXPECT_GT(player.r, player.b);
  Color enemy = mean(*Assets::Find<SpriteImage>("tank_enemy_hull"));
  EXPECT_LT(std::fabs(enemy.g - enemy.b), 0.08f);  // grey
  EXPECT_GT(enemy.r, enemy.g);                     // with red
}

TEST_F(ArtTest, GroundTilesAreOpaqueAndSeamless) {
  for (const char* name : {"tile_grass", "tile_road", "tile_water"}) {
    auto s = Assets::Find<SpriteImage>(name);
    ASSERT_TRUE(s);
    for (uint32_t p : s->pixels) ASSERT_EQ(p >> 24, 255u) << name;
    // Across the wrap the step between neighbours is like the mean step inside the tile.
    auto diff = [&](int x0, int y0, int x1, int y1) {
      uint32_t a = s->At(x0, y0), b = s->At(x1, y1);
      return std::abs(int((a >> 8) & 255) - int((b >> 8) & 255)) + std::abs(int((a >> 16) & 255) - int((b >> 16) & 255));
    };
    const int W = s->width, H = s->height;
    double across = 0, inside = 0;
    for (int y = 0; y < H; ++y) {
      across += diff(W - 1, y, 0, y) + diff(y % W, H - 1, y % W, 0);
      for (int x = 0; x + 1 < W; ++x) inside += diff(x, y, x + 1, y) + diff(y % W, x % H, y % W, (x + 1) % H);
    }
    across /= 2 * H;
    inside /= 2 * H * (W - 1);
    EXPECT_LT(across, inside * 2.0 + 4) << name << ": " << across << " across the wrap, " << inside << " inside";
  }
}

TEST_F(ArtTest, RegisteringAgainKeepsTheSameSpritesAndAfterClearingMakesThemAnew) {
  auto before = Assets::Find<SpriteImage>("cloud");
  RegisterArt();
  EXPECT_EQ(Assets::Find<SpriteImage>("cloud"), before);
  Assets::Clear();
  RegisterArt();
  auto after = Assets::Find<SpriteImage>("cloud");
  ASSERT_TRUE(after);
  EXPECT_EQ(after->pixels, before->pixels);  // drawn the same way every time
}

TEST_F(ArtTest, TurretPivotIsItsRing) {
  auto turret = Assets::Find<SpriteImage>("tank_player_turret");
  // The ring's centre pixel is the turret body, not the barrel or empty space.
  int x = int(turret->pivot.x * float(turret->width)), y = int((1 - turret->pivot.y) * float(turret->height));
  EXPECT_EQ(turret->At(x, y) >> 24, 255u);
  EXPECT_GT(turret->pivot.y, 0.2f);
  EXPECT_LT(turret->pivot.y, 0.45f);
}

} // namespace
} // namespace tf
