// Enemy bullets read on every ground: for each kind of enemy bullet and each ground a stage group
// plays on, the better of the bullet's rim and core stands out from the ground's mean colour by a
// contrast ratio of 3 or more, with normal colour vision and simulated protanopia and
// deuteranopia (the full-severity matrices of Machado, Oliveira and Fernandes 2009, applied to
// linear RGB). With TREADFIRE_BULLET_CONTRAST=DIR the test also writes DIR/bullet-contrast.md (the
// table kept in docs/render.md) and DIR/bullets-on-grounds.png (each bullet on each ground).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "art/art_library.h"
#include "bosses/art/stage_ground_art.h"
#include "levels/art/ground_art.h"
#include "player/art/player_art.h"
#include "runtime/core/assets.h"
#include "runtime/render/png_file.h"
#include "runtime/render/sprite_image.h"

namespace tf::test {
namespace {

using Rgb3 = std::array<float, 3>;  // linear RGB, 0 ... 1

float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

Rgb3 Linear(uint32_t premultiplied) {
  const float a = float(premultiplied >> 24) / 255.0f;
  auto channel = [&](int shift) {
    const float v = float((premultiplied >> shift) & 0xFF) / 255.0f;
    return a > 0 ? ToLinear(std::min(1.0f, v / a)) : 0.0f;
  };
  return {channel(16), channel(8), channel(0)};
}

using Matrix = std::array<Rgb3, 3>;
const Matrix kNormal{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
const Matrix kProtanopia{{{0.152286f, 1.052583f, -0.204868f}, {0.114503f, 0.786281f, 0.099216f}, {-0.003882f, -0.048116f, 1.051998f}}};
const Matrix kDeuteranopia{{{0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f}, {-0.011820f, 0.042940f, 0.968881f}}};

float Luminance(const Rgb3& c, const Matrix& m) {
  Rgb3 s{};
  for (int i = 0; i < 3; ++i) s[size_t(i)] = std::clamp(m[size_t(i)][0] * c[0] + m[size_t(i)][1] * c[1] + m[size_t(i)][2] * c[2], 0.0f, 1.0f);
  return 0.2126f * s[0] + 0.7152f * s[1] + 0.0722f * s[2];
}

float Contrast(float a, float b) { return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f); }

Rgb3 MeanColour(const SpriteImage& ground) {
  double sum[3] = {0, 0, 0};
  for (uint32_t p : ground.pixels) {
    Rgb3 c = Linear(p);
    for (int i = 0; i < 3; ++i) sum[i] += c[size_t(i)];
  }
  const double n = double(std::max<size_t>(1, ground.pixels.size()));
  return {float(sum[0] / n), float(sum[1] / n), float(sum[2] / n)};
}

struct BulletKind {
  const char* name;    // as the templates call it
  const char* sprite;
  int rimX, rimY;      // a pixel of its outline
  int coreX, coreY;    // a pixel of its core
};
const BulletKind kBullets[] = {
    {"Enemy Bullet (plasma ball)", "bullet_enemy", 20, 10, 20, 21},
    {"Enemy Shell", "bullet_enemy_shell", 12, 38, 12, 24},
    {"Enemy Orb", "bullet_enemy_orb", 20, 8, 18, 18},
};

struct Ground {
  const char* group;
  const char* sprite;
};
const Ground kGrounds[] = {
    {"1", "ground_meadow_road"},   {"1", "ground_meadow_river"}, {"1", "ground_dry_road"},     {"1", "ground_desert"},
    {"1", "ground_snow_road"},     {"1", "ground_scorched"},     {"2", "ground_autumn_road"},  {"2", "ground_autumn_river"},
    {"4", "ground_industrial"},    {"4", "ground_industrial_canal"}, {"6", "ground_volcanic"},
    {"boss 1", "stage_ground_1"},  {"boss 3", "stage_ground_3"}, {"boss 5", "stage_ground_5"}, {"boss 7", "stage_ground_7"},
};

class BulletContrastTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    RegisterArt();
    RegisterPlayerArt();
    RegisterGroundArt();
    RegisterStageGroundArt();
  }
};

TEST_F(BulletContrastTest, EveryEnemyBulletStandsOutOnEveryGroundForEveryVision) {
  const Matrix* visions[] = {&kNormal, &kProtanopia, &kDeuteranopia};
  std::string table =
      "| bullet | ground (stage group) | normal | protanopia | deuteranopia |\n|---|---|---|---|---|\n";
  const char* out = std::getenv("TREADFIRE_BULLET_CONTRAST");
  Image picture;
  const int cell = 96;
  if (out) picture = Image(cell * int(std::size(kBullets)), cell * int(std::size(kGrounds)));
  int row = 0;
  for (const Ground& g : kGrounds) {
    auto groundSprite = Assets::Find<SpriteImage>(g.sprite);
    ASSERT_NE(groundSprite, nullptr) << g.sprite;
    const SpriteImage& ground = groundSprite->Painted();
    const Rgb3 mean = MeanColour(ground);
    int column = 0;
    for (const BulletKind& b : kBullets) {
      auto bullet = Assets::Find<SpriteImage>(b.sprite);
      ASSERT_NE(bullet, nullptr) << b.sprite;
      const Rgb3 rim = Linear(bullet->At(b.rimX, b.rimY)), core = Linear(bullet->At(b.coreX, b.coreY));
      std::string cells;
      for (const Matrix* m : visions) {
        const float ground_l = Luminance(mean, *m);
        const float best = std::max(Contrast(Luminance(rim, *m), ground_l), Contrast(Luminance(core, *m), ground_l));
        EXPECT_GE(best, 3.0f) << b.name << " on " << g.sprite;
        cells += fmt::format(" {:.1f} |", best);
      }
      table += fmt::format("| {} | {} ({}) |{}\n", b.name, g.sprite, g.group, cells);
      if (out) {
        // The bullet over a patch of the ground's left third (off the road), at its drawn size.
        const int x0 = column * cell, y0 = row * cell;
        for (int y = 0; y < cell; ++y)
          for (int x = 0; x < cell; ++x)
            picture.Row(y0 + y)[x0 + x] = ground.At(ground.width / 6 + x, ground.height / 3 + y) | 0xFF000000u;
        const int bx = x0 + (cell - bullet->width) / 2, by = y0 + (cell - bullet->height) / 2;
        for (int y = 0; y < bullet->height; ++y)
          for (int x = 0; x < bullet->width; ++x) {
            const uint32_t s = bullet->At(x, y), d = picture.At(bx + x, by + y);
            const uint32_t ia = 255 - (s >> 24);
            uint32_t o = 0xFF000000u;
            for (int shift : {16, 8, 0})
              o |= std::min<uint32_t>(255, ((s >> shift) & 0xFF) + (((d >> shift) & 0xFF) * ia) / 255) << shift;
            picture.Row(by + y)[bx + x] = o;
          }
      }
      ++column;
    }
    ++row;
  }
  if (out) {
    std::ofstream(std::string(out) + "/bullet-contrast.md") << table;
    ASSERT_TRUE(WritePng(picture, std::string(out) + "/bullets-on-grounds.png"));
  }
}

} // namespace
} // namespace tf::test
