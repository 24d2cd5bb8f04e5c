#include "runtime/render/sprite_image.h"

#include <atomic>

#include "runtime/core/log.h"
#include "runtime/render/image.h"

namespace tf {

uint64_t SpriteScaleCache::NextId() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

const SpriteImage& SpriteImage::Painted() const {
  if (paint) {
    repaint = std::move(paint);
    paint = nullptr;
    // Sprites are always created as mutable objects (make_shared<SpriteImage>) and shared as const:
    // filling the pixels of one that has none yet is the one change made through a const handle.
    repaint(const_cast<SpriteImage&>(*this));
  }
  return *this;
}

size_t SpriteImage::ReleasePixels() const {
  if (paint || !repaint || pixels.empty()) return 0;
  size_t bytes = pixels.capacity() * sizeof(uint32_t);
  for (const SpriteScaleCache::Entry& e : scaled.entries) bytes += e.image.pixels.capacity() * sizeof(uint32_t);
  // The one other change made through a const handle (see Painted): back to a shell.
  auto& self = const_cast<SpriteImage&>(*this);
  std::vector<uint32_t>().swap(self.pixels);
  scaled = SpriteScaleCache();  // a new id: caches elsewhere (the GPU's) never take the old copies
  paint = std::move(repaint);
  repaint = nullptr;
  return bytes;
}

size_t SpriteImage::DropPixels() const {
  if (paint || !repaint || pixels.empty()) return 0;
  size_t bytes = pixels.capacity() * sizeof(uint32_t);
  // The one other change made through a const handle (see Painted): the pixels go, what was
  // learnt of them stays.
  auto& self = const_cast<SpriteImage&>(*this);
  std::vector<uint32_t>().swap(self.pixels);
  bytes += DropScaledCopies();
  paint = std::move(repaint);
  repaint = nullptr;
  return bytes;
}

size_t SpriteImage::DropScaledCopies() const {
  size_t bytes = 0;
  for (SpriteScaleCache::Entry& e : scaled.entries) {
    bytes += e.image.pixels.capacity() * sizeof(uint32_t);
    e.image = Image();
  }
  return bytes;
}

namespace {

// Fills a sprite's pixels from `make`'s sprite, which must be of its size (whatever placed the
// sprite has relied on that size): one of another size is logged and leaves it blank.
std::function<void(SpriteImage&)> PaintFrom(std::function<std::shared_ptr<SpriteImage>()> make) {
  return [make = std::move(make)](SpriteImage& out) {
    std::shared_ptr<SpriteImage> made = make();
    if (!made || made->width != out.width || made->height != out.height ||
        made->pixels.size() != size_t(out.width) * size_t(out.height)) {
      Log::Error("SpriteImage {}: its picture was made at {} x {} pixels, not the {} x {} it was registered with", out.name,
                 made ? made->width : 0, made ? made->height : 0, out.width, out.height);
      return;
    }
    out.pixels = std::move(made->pixels);
  };
}

} // namespace

std::shared_ptr<SpriteImage> SpriteImage::MadeOnFirstUse(std::string name, int width, int height, float pixelsPerUnit, Vec2 pivot,
                                               std::function<std::shared_ptr<SpriteImage>()> make) {
  auto s = std::make_shared<SpriteImage>();
  s->name = std::move(name);
  s->width = width;
  s->height = height;
  s->pixelsPerUnit = pixelsPerUnit;
  s->pivot = pivot;
  s->paint = PaintFrom(std::move(make));
  return s;
}

std::shared_ptr<SpriteImage> SpriteImage::Remade(std::function<std::shared_ptr<SpriteImage>()> make) {
  std::shared_ptr<SpriteImage> s = make();
  if (s) s->repaint = PaintFrom(std::move(make));
  return s;
}

std::shared_ptr<SpriteImage> SpriteImage::FromColors(std::string name, int width, int height, const std::vector<Color>& rgba,
                                           float pixelsPerUnit, Vec2 pivot) {
  auto s = std::make_shared<SpriteImage>();
  s->name = std::move(name);
  s->width = width;
  s->height = height;
  s->pixelsPerUnit = pixelsPerUnit;
  s->pivot = pivot;
  s->pixels.resize(size_t(width) * size_t(height));
  for (size_t i = 0; i < s->pixels.size() && i < rgba.size(); ++i) s->pixels[i] = PremultipliedPixel(rgba[i]);
  return s;
}

} // namespace tf
