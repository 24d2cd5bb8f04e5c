// On the GPU path a large picture that can be painted again lets its pixels go once a texture of
// its own holds them and is drawn from that texture alone; a reader that needs the pixels (the
// software path) or a lost texture (a new GpuFrame after a lost device) paints it again, bit for
// bit, and the frames drawn are the frames drawn before.
#include "render_fixture.h"
#include "support/gpu_compare.h"

namespace tf::test {
namespace {

// Gradients across the picture with a checker of 8-pixel blocks whose shades are hashed from their
// place and the seed, some translucent: a picture painted or resampled differently shows, while a
// texel off on a tie (SDL's software renderer steps texture coordinates coarsely) stays small.
std::shared_ptr<SpriteImage> Noise(const std::string& name, int width, int height, float ppu, uint32_t seed) {
  std::vector<Color> pixels(size_t(width) * size_t(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint32_t h = (uint32_t(y / 8 * 1000 + x / 8) + seed) * 2654435761u;
      h ^= h >> 15;
      const float block = float(h & 15) / 150.0f;
      pixels[size_t(y) * size_t(width) + size_t(x)] = Color(0.8f * float(x) / float(width) + block,
                                                            0.8f * float(y) / float(height) + block, 0.3f + block,
                                                            (h >> 24) < 64 ? 0.9f : 1.0f);
    }
  return SpriteImage::FromColors(name, width, height, pixels, ppu);
}

struct LargeCase {
  const char* what;
  int width, height;
  float ppu;  // 33.75 draws one picture pixel per frame pixel; 64 a copy at about half the size
};

class GpuPixelsLetGo : public RenderTest, public ::testing::WithParamInterface<LargeCase> {};

TEST_P(GpuPixelsLetGo, AndPaintedAgainTheSame) {
  const LargeCase& c = GetParam();
  SoftwareGpu gpu(540, 1080);
  ASSERT_NE(gpu.frame(), nullptr) << SDL_GetError();
  int made = 0;
  auto picture = SpriteImage::MadeOnFirstUse("large", c.width, c.height, c.ppu, {0.5f, 0.5f}, [&] {
    ++made;
    return Noise("large", c.width, c.height, c.ppu, 7);
  });
  SpriteAt(picture, {0, 0, 0});
  Step();
  const std::vector<uint32_t> painted = picture->pixels;
  const Image software = renderer->frame();
  ASSERT_EQ(made, 1);

  renderer->UseGpu(gpu.frame());
  Step();
  EXPECT_TRUE(picture->pixels.empty()) << c.what << ": kept its pixels with its texture there";
  const Image accelerated = renderer->Picture();
  KeepPictures(std::string("let-go-") + c.what, software, accelerated);
  EXPECT_LT(Compare(software, accelerated).mean, 4.0) << c.what;
  Step();
  EXPECT_EQ(made, 1) << c.what << ": painted again though its texture is there";
  EXPECT_EQ(renderer->Picture().pixels, accelerated.pixels) << c.what << ": drawn from its texture alone";

  renderer->UseGpu(nullptr);
  Step();
  EXPECT_EQ(made, 2) << c.what << ": the software path needs the pixels";
  EXPECT_EQ(picture->pixels, painted) << c.what;
  EXPECT_EQ(renderer->frame().pixels, software.pixels) << c.what << ": the software frame changed";

  // A lost device: the texture is gone with the GpuFrame, and the picture is painted and uploaded
  // again for the same frame.
  renderer->UseGpu(gpu.frame());
  Step();
  EXPECT_TRUE(picture->pixels.empty()) << c.what;
  gpu.RemakeFrame();
  renderer->UseGpu(gpu.frame());
  Step();
  EXPECT_EQ(made, 3) << c.what;
  EXPECT_EQ(renderer->Picture().pixels, accelerated.pixels) << c.what << ": another frame after the reset";
  EXPECT_TRUE(picture->pixels.empty()) << c.what;
  renderer->UseGpu(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, GpuPixelsLetGo,
                         ::testing::Values(LargeCase{"a ground, one pixel per frame pixel", 540, 1080, 1080.0f / 32.0f},
                                           LargeCase{"a castle, drawn from a copy of half its size", 768, 512, 64}));

// Resampled copies let go (as after a scene load) are drawn from their textures on the GPU without
// being made again, and made again the same for the software path.
TEST_F(RenderTest, ScaledCopiesLetGoAreDrawnFromTheirTexturesAndMadeAgainTheSame) {
  SoftwareGpu gpu(540, 1080);
  ASSERT_NE(gpu.frame(), nullptr) << SDL_GetError();
  std::shared_ptr<const SpriteImage> sprite = Noise("half size", 128, 96, 128, 11);
  SpriteAt(sprite, {1, 2, 0});
  Step();
  const Image software = renderer->frame();
  ASSERT_EQ(sprite->scaled.entries.size(), 1u);
  const std::vector<uint32_t> copy = sprite->scaled.entries[0].image.pixels;
  ASSERT_FALSE(copy.empty()) << "drawn at its own size: no copy to let go";
  renderer->UseGpu(gpu.frame());
  Step();
  const Image accelerated = renderer->Picture();
  EXPECT_GT(sprite->DropScaledCopies(), 0u);
  Step();
  EXPECT_TRUE(sprite->scaled.entries[0].image.pixels.empty()) << "made again though its texture is there";
  EXPECT_EQ(renderer->Picture().pixels, accelerated.pixels);
  renderer->UseGpu(nullptr);
  Step();
  EXPECT_EQ(sprite->scaled.entries[0].image.pixels, copy);
  EXPECT_EQ(renderer->frame().pixels, software.pixels);
}

// A large picture drawn larger than it is (the garage's floor, at 3.4 times its size) is magnified
// by the GPU from its own pixels: no copy at the drawn size is made or uploaded, the picture is the
// one the software path draws (from a copy grown bilinearly), and its pixels are let go as above.
TEST_F(RenderTest, ALargePictureDrawnLargerIsMagnifiedByTheGpuWithoutACopyOnGl) {
  OffscreenGpu gpu(540, 1080);
  if (!gpu.frame()) GTEST_SKIP() << "no accelerated offscreen renderer here: " << SDL_GetError();
  const float ppu = 1080.0f / 32.0f;  // one picture pixel per frame pixel at scale 1
  int made = 0;
  auto picture = SpriteImage::MadeOnFirstUse("floor", 540, 1080, ppu, {0.5f, 0.5f}, [&] {
    ++made;
    return Noise("floor", 540, 1080, ppu, 9);
  });
  Sprite* floor = SpriteAt(picture, {0.3f, -0.7f, 0});
  floor->transform().SetLocalScale({3.4f, 3.4f, 1});
  floor->color = Color(0.69f, 0.69f, 0.63f, 1);
  renderer->UseGpu(gpu.frame());
  Step();
  for (const auto& e : picture->scaled.entries) EXPECT_TRUE(e.own()) << "a copy of " << e.width << "x" << e.height << " was made";
  EXPECT_TRUE(picture->pixels.empty()) << "kept its pixels with its texture there";
  const Image accelerated = renderer->Picture();
  Step();
  EXPECT_EQ(made, 1) << "painted again though its texture is there";
  EXPECT_EQ(renderer->Picture().pixels, accelerated.pixels) << "drawn from its texture alone";

  renderer->UseGpu(nullptr);
  Step();
  const Image software = renderer->frame();
  KeepPictures("magnified-floor", software, accelerated);
  const PictureDifference d = Compare(software, accelerated);
  EXPECT_LT(d.mean, 0.75);
  EXPECT_LT(d.farShare, 0.003);
}

// Pixels stay where they are needed or cannot be made again.
TEST_F(RenderTest, GpuKeepsPixelsThatWouldBeNeededOrCannotBeMadeAgain) {
  SoftwareGpu gpu(540, 1080);
  ASSERT_NE(gpu.frame(), nullptr) << SDL_GetError();
  auto made = [](const char* name, int w, int h, float ppu) {
    return SpriteImage::MadeOnFirstUse(name, w, h, ppu, {0.5f, 0.5f}, [=] { return Noise(name, w, h, ppu, 3); });
  };
  auto small = made("small: in the atlas, which is emptied when full", 128, 128, 64);
  auto twoSizes = made("drawn at two sizes: its pixels make the other copy", 768, 512, 64);
  std::shared_ptr<const SpriteImage> plain = Noise("no maker: cannot be painted again", 540, 1080, 1080.0f / 32.0f, 5);
  SpriteAt(small, {-4, 8, 0});
  SpriteAt(twoSizes, {0, 4, 0});
  SpriteAt(twoSizes, {0, -4, 0})->transform().SetLocalScale({2, 2, 1});
  SpriteAt(plain, {0, 0, 0})->sortingOrder = -1;
  renderer->UseGpu(gpu.frame());
  Step(2);
  const std::vector<std::shared_ptr<const SpriteImage>> kept{small, twoSizes, plain};
  for (const auto& s : kept) EXPECT_FALSE(s->pixels.empty()) << s->name;
  renderer->UseGpu(nullptr);
}

} // namespace
} // namespace tf::test
