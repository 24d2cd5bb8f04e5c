// The GPU's texture atlas: its shelves take pictures of other heights before it counts as full;
// full, it is refilled at its size when what it held piled up over many frames, and made larger
// when it fills up again soon after (what is drawn now does not fit).
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "runtime/render/gpu/sdl_device.h"
#include "runtime/render/gpu/texture_atlas.h"

namespace tf::test {
namespace {

TEST(TextureAtlasTest, RefillsWhatPiledUpAndGrowsForWhatIsDrawnNow) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr) << SDL_GetError();
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  {
    SdlDevice device(renderer);
    TextureAtlas atlas(device);
    const std::vector<uint32_t> picture(200 * 200, 0xFF336699u);
    uint64_t next = 1;
    // Pictures until the atlas is next emptied (refilled or grown); the number added.
    auto fill = [&] {
      const AtlasStats before = atlas.stats();
      int added = 0;
      while (atlas.stats().resets == before.resets && atlas.stats().grown == before.grown && added < 1000) {
        EXPECT_NE(atlas.Add({next++, nullptr, 0}, picture.data(), 200, 200, 200, {}).texture, 0u);
        ++added;
      }
      return added;
    };
    fill();
    EXPECT_EQ(atlas.stats().resets, 1) << "full for the first time: refilled";
    EXPECT_EQ(atlas.stats().grown, 0);
    EXPECT_EQ(atlas.width(), 1024);
    for (int frame = 0; frame < 10; ++frame) atlas.EndFrame();
    fill();
    EXPECT_EQ(atlas.stats().grown, 1) << "full again ten frames later: grown";
    EXPECT_EQ(atlas.width() * atlas.height(), 2048 * 1024);
    for (int frame = 0; frame < 700; ++frame) atlas.EndFrame();
    fill();
    EXPECT_EQ(atlas.stats().resets, 2) << "full again after 700 frames: refilled at its size";
    EXPECT_EQ(atlas.stats().grown, 1);
    EXPECT_EQ(atlas.width() * atlas.height(), 2048 * 1024);
  }
  SDL_FreeSurface(surface);
}

TEST(TextureAtlasTest, TallShelvesTakeSmallerPicturesBeforeItIsFull) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr) << SDL_GetError();
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  {
    SdlDevice device(renderer);
    TextureAtlas atlas(device);
    const std::vector<uint32_t> tall(10 * 250, 0xFF336699u), square(100 * 100, 0xFF996633u);
    uint64_t next = 1;
    // Tall pictures share one shelf 252 texels high (borders included) under the white block; 102-
    // texel squares then get shelves of their own, ten on each, seven of them, until no shelf
    // fits under the 1024 rows: 70 squares. Nine more go beside the tall pictures (1024 - 48 wide).
    for (int i = 0; i < 4; ++i) atlas.Add({next++, nullptr, 0}, tall.data(), 10, 250, 10, {});
    for (int i = 0; i < 79; ++i) atlas.Add({next++, nullptr, 0}, square.data(), 100, 100, 100, {});
    EXPECT_EQ(atlas.stats().resets + atlas.stats().grown, 0) << "full with room on the tall shelf";
    for (uint64_t key = 1; key < next; ++key) EXPECT_NE(atlas.Find({key, nullptr, 0}), nullptr) << key;
    atlas.Add({next++, nullptr, 0}, square.data(), 100, 100, 100, {});
    EXPECT_EQ(atlas.stats().resets, 1) << "the 80th square has no room";
  }
  SDL_FreeSurface(surface);
}

} // namespace
} // namespace tf::test
