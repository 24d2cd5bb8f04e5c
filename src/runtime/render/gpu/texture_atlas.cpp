#include "runtime/render/gpu/texture_atlas.h"

#include <algorithm>

#include <SDL.h>

#include "runtime/core/log.h"

namespace tf {
namespace {
constexpr int kPad = 1;                  // edge texels repeated around each picture: no neighbour bleeds in
constexpr long kOwnTextureFrames = 300;  // an own texture unused this long is freed (5 s at 60 fps)
constexpr int kWhiteSide = 4;            // the white block; its centre texel is sampled
constexpr int kFirstSide = 1024;         // the atlas starts this large (4 MB) and grows when full
// Full again within this many frames of its last refill (10 s at 60 fps), the atlas grows: what is
// drawn now does not fit. Full after longer, it is refilled at its size: it held what piled up over
// many frames (effects at sizes no longer drawn, text gone), which the next frames need not.
constexpr long kRefilledLately = 600;
// Pictures up to this side (border included) share the atlas; larger ones (the grounds, a boss's
// parts, the castle) get a texture of their own, exactly their size: on shelves they would waste
// much of the atlas, and they are few.
constexpr int kLargestInAtlas = 258;

} // namespace

TextureAtlas::TextureAtlas(GpuDevice& device, int largest) : device_(device), largest_(largest) {
  if (device_.maxTextureSide() > 0) largest_ = std::min(largest_, device_.maxTextureSide());
  width_ = height_ = std::min(kFirstSide, largest_);
  atlas_ = device_.CreateTexture(width_, height_, GpuSampling::Nearest);
  if (!atlas_) Log::Error("Cannot create the {}x{} texture atlas: {}", width_, height_, SDL_GetError());
  Reset();
}

bool TextureAtlas::Grow() {
  if ((width_ >= largest_ && height_ >= largest_) || !atlas_) return false;
  // Twice the texels, one side at a time: 1024 x 1024, 2048 x 1024, 2048 x 2048.
  const int width = height_ >= width_ ? std::min(width_ * 2, largest_) : width_;
  const int height = width == width_ ? std::min(height_ * 2, largest_) : height_;
  GpuTexture bigger = device_.CreateTexture(width, height, GpuSampling::Nearest);
  if (!bigger) return false;  // stays as large as it is, refilled when full
  device_.DestroyTexture(atlas_);
  atlas_ = bigger;
  width_ = width, height_ = height;
  ++stats_.grown;
  return true;
}

TextureAtlas::~TextureAtlas() {
  for (auto& [key, own] : own_) device_.DestroyTexture(own.texture);
  if (atlas_) device_.DestroyTexture(atlas_);
}

const TextureRegion* TextureAtlas::Find(const TextureKey& key) {
  if (auto it = inAtlas_.find(key); it != inAtlas_.end()) return &it->second;
  if (auto it = own_.find(key); it != own_.end()) {
    // Each lookup renews the texture's age. Atlas entries need no such stamp, since they only
    // leave together, in Reset.
    it->second.lastUsed = frame_;
    return &it->second.region;
  }
  return nullptr;
}

bool TextureAtlas::HasOwn(const TextureKey& key) {
  auto it = own_.find(key);
  if (it == own_.end()) return false;
  it->second.lastUsed = frame_;
  return true;
}

bool TextureAtlas::Place(int width, int height, int& x, int& y) {
  auto put = [&](Shelf& s) {
    x = s.x, y = s.y;
    s.x += width;
    return true;
  };
  for (Shelf& s : shelves_)
    if (height <= s.height && s.x + width <= width_ && height * 4 >= s.height * 3) return put(s);
  if (nextShelfY_ + height <= height_ && width <= width_) {
    shelves_.push_back({nextShelfY_, height, width});
    x = 0, y = nextShelfY_;
    nextShelfY_ += height;
    return true;
  }
  // No room for a new shelf: the lowest shelf with room takes it, however much taller it is.
  // Shelves are made for the first picture of their height, so the atlas would otherwise be full
  // with most of it empty (a boss stage's effects at a dozen sizes each filled it at a quarter).
  Shelf* lowest = nullptr;
  for (Shelf& s : shelves_)
    if (height <= s.height && s.x + width <= width_ && (!lowest || s.height < lowest->height)) lowest = &s;
  return lowest && put(*lowest);
}

void TextureAtlas::Reset() {
  shelves_.clear();
  nextShelfY_ = 0;
  inAtlas_.clear();
  white_ = {};
  if (!atlas_) return;
  // The white block first, so that it is always there.
  std::vector<uint32_t> white(size_t(kWhiteSide * kWhiteSide), 0xFFFFFFFFu);
  int x = 0, y = 0;
  if (Place(kWhiteSide, kWhiteSide, x, y) && Upload(atlas_, x, y, white.data(), kWhiteSide, kWhiteSide, kWhiteSide)) {
    float cu = 0.5f / float(width_), cv = 0.5f / float(height_);
    float u = (float(x) + kWhiteSide * 0.5f) / float(width_), v = (float(y) + kWhiteSide * 0.5f) / float(height_);
    white_ = {atlas_, u - cu, v - cv, u + cu, v + cv};
  }
}

bool TextureAtlas::Upload(GpuTexture texture, int x, int y, const uint32_t* pixels, int width, int height, int stride) {
  // The picture with its edge texels repeated kPad times around it, in scratch memory freed after
  // (uploads are rare: a picture's first draw).
  const int pw = width + 2 * kPad, ph = height + 2 * kPad;
  std::vector<uint32_t> padded(size_t(pw) * size_t(ph));
  for (int j = 0; j < ph; ++j) {
    const uint32_t* row = pixels + size_t(std::clamp(j - kPad, 0, height - 1)) * size_t(stride);
    uint32_t* out = padded.data() + size_t(j) * size_t(pw);
    for (int i = 0; i < pw; ++i) out[i] = row[std::clamp(i - kPad, 0, width - 1)];
  }
  if (!device_.UpdateTexture(texture, x, y, pw, ph, padded.data(), pw)) {
    Log::Error("Cannot upload a {}x{} picture: {}", width, height, SDL_GetError());
    return false;
  }
  ++stats_.uploads;
  return true;
}

TextureRegion TextureAtlas::Add(const TextureKey& key, const uint32_t* pixels, int width, int height, int stride,
                                const std::function<void()>& beforeReset, GpuSampling sampling) {
  if (width <= 0 || height <= 0) return {};
  const int pw = width + 2 * kPad, ph = height + 2 * kPad;
  // The atlas is sampled nearest; a picture sampled linearly has a texture of its own.
  if (atlas_ && sampling == GpuSampling::Nearest && pw <= kLargestInAtlas && ph <= kLargestInAtlas) {
    int x = 0, y = 0;
    if (!Place(pw, ph, x, y)) {
      // Full: what is queued is drawn first, then the atlas is emptied (everything in it is
      // uploaded again as it is next drawn), in a larger texture when it filled up soon after its
      // last refill and may grow.
      if (beforeReset) beforeReset();
      const bool lately = refilledAt_ >= 0 && frame_ - refilledAt_ <= kRefilledLately;
      if (!(lately && Grow())) ++stats_.resets;
      refilledAt_ = frame_;
      Reset();
      if (!Place(pw, ph, x, y)) return {};
    }
    if (!Upload(atlas_, x, y, pixels, width, height, stride)) return {};
    const float ku = 1.0f / float(width_), kv = 1.0f / float(height_);
    TextureRegion region{atlas_, float(x + kPad) * ku, float(y + kPad) * kv, float(x + kPad + width) * ku,
                         float(y + kPad + height) * kv};
    inAtlas_[key] = region;
    return region;
  }
  // A texture of its own holds the picture alone, uploaded straight from its rows: sampled at
  // pixel centres inside it and clamped at its edges, it needs no border.
  GpuTexture texture = device_.CreateTexture(width, height, sampling);
  if (!texture) {
    Log::Error("Cannot create a {}x{} texture: {}", width, height, SDL_GetError());
    return {};
  }
  if (!device_.UpdateTexture(texture, 0, 0, width, height, pixels, stride)) {
    Log::Error("Cannot upload a {}x{} picture: {}", width, height, SDL_GetError());
    device_.DestroyTexture(texture);
    return {};
  }
  ++stats_.uploads;
  TextureRegion region{texture, 0, 0, 1, 1};
  own_[key] = {texture, region, frame_};
  stats_.ownTextures = int(own_.size());
  return region;
}

TextureRegion TextureAtlas::White() { return white_; }

int TextureAtlas::largestInAtlas() { return kLargestInAtlas - 2 * kPad; }

void TextureAtlas::EndFrame() {
  ++frame_;
  for (auto it = own_.begin(); it != own_.end();) {
    if (frame_ - it->second.lastUsed > kOwnTextureFrames) {
      device_.DestroyTexture(it->second.texture);
      it = own_.erase(it);
    } else {
      ++it;
    }
  }
  stats_.ownTextures = int(own_.size());
}

} // namespace tf
