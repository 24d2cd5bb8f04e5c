#include "runtime/render/gpu/sdl_device.h"

#include <algorithm>

#include "runtime/render/image.h"

namespace tf {
namespace {

// Premultiplied over: dst = src + dst * (1 - src alpha), alpha alike.
const SDL_BlendMode kPremultipliedOver =
    SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                               SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);

// Whether the renderer blends premultiplied colour (SDL's GL, GLES and Direct3D renderers do; its
// software renderer does not).
bool BlendsPremultiplied(SDL_Renderer* renderer) {
  SDL_Texture* probe = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
  if (!probe) return false;
  const bool ok = SDL_SetTextureBlendMode(probe, kPremultipliedOver) == 0;
  SDL_DestroyTexture(probe);
  return ok;
}

SDL_Rect Rect(const GpuArea& a) { return {a.x, a.y, a.width, a.height}; }

} // namespace

SdlDevice::SdlDevice(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    rendererName_ = info.name ? info.name : "?";
    maxTextureSide_ = std::min(info.max_texture_width, info.max_texture_height);
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }
  if (maxTextureSide_ <= 0) maxTextureSide_ = 16384;  // no limit given
  premultiplied_ = BlendsPremultiplied(renderer_);
}

SdlDevice::~SdlDevice() {
  for (SDL_Texture* t : textures_)
    if (t) SDL_DestroyTexture(t);
  if (picture_) SDL_DestroyTexture(picture_);
  if (frame_) SDL_DestroyTexture(frame_);
  SDL_DestroyRenderer(renderer_);
}

std::string SdlDevice::name() const { return "SDL " + rendererName_; }

GpuTexture SdlDevice::CreateTexture(int width, int height, GpuSampling sampling) {
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!t) return 0;
  SDL_SetTextureScaleMode(t, sampling == GpuSampling::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  if (!freeIds_.empty()) {
    GpuTexture id = freeIds_.back();
    freeIds_.pop_back();
    textures_[id - 1] = t;
    return id;
  }
  textures_.push_back(t);
  return GpuTexture(textures_.size());
}

bool SdlDevice::UpdateTexture(GpuTexture texture, int x, int y, int width, int height, const uint32_t* pixels, int stride) {
  SDL_Texture* t = Texture(texture);
  if (!t) return SDL_SetError("no such texture") == 0;
  SDL_Rect rect{x, y, width, height};
  return SDL_UpdateTexture(t, &rect, pixels, stride * 4) == 0;
}

void SdlDevice::DestroyTexture(GpuTexture texture) {
  if (SDL_Texture* t = Texture(texture)) {
    SDL_DestroyTexture(t);
    textures_[texture - 1] = nullptr;
    freeIds_.push_back(texture);
  }
}

bool SdlDevice::TargetWindow(const GpuArea& area) {
  if (!SDL_RenderTargetSupported(renderer_)) return SDL_SetError("the renderer cannot draw into textures") == 0;
  // Geometry is placed relative to the viewport: picture pixels land on the area.
  if (SDL_GetRenderTarget(renderer_) != nullptr) SDL_SetRenderTarget(renderer_, nullptr);
  SDL_Rect r = Rect(area);
  SDL_RenderSetViewport(renderer_, &r);
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  letterboxed_ = area.x != 0 || area.y != 0 || area.width != ow || area.height != oh;
  intoWindow_ = true;
  return true;
}

bool SdlDevice::TargetPicture(int width, int height) {
  if (!SDL_RenderTargetSupported(renderer_)) return SDL_SetError("the renderer cannot draw into textures") == 0;
  if (intoWindow_) SDL_RenderSetViewport(renderer_, nullptr);
  intoWindow_ = false;
  if (!picture_ || width != pictureWidth_ || height != pictureHeight_) {
    if (picture_) SDL_DestroyTexture(picture_);
    picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    pictureWidth_ = picture_ ? width : 0;
    pictureHeight_ = picture_ ? height : 0;
    if (!picture_) return false;
    SDL_SetTextureScaleMode(picture_, SDL_ScaleModeLinear);  // when the window shows it larger
    SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
  }
  // The world and the UI of a frame go into the picture in one pass: setting the target again
  // would end the renderer's pass (an emulated GPU then stores and reloads the whole picture).
  return SDL_GetRenderTarget(renderer_) == picture_ || SDL_SetRenderTarget(renderer_, picture_) == 0;
}

void SdlDevice::Clear(uint32_t argb) {
  const uint8_t r = uint8_t(argb >> 16), g = uint8_t(argb >> 8), b = uint8_t(argb);
  // A clear fills the whole target, whatever the viewport: with bars beside the picture, they are
  // cleared black and the picture filled.
  if (intoWindow_ && letterboxed_) SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  else SDL_SetRenderDrawColor(renderer_, r, g, b, 255);
  SDL_RenderClear(renderer_);
  if (intoWindow_ && letterboxed_) {
    SDL_SetRenderDrawColor(renderer_, r, g, b, 255);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, nullptr);
  }
}

SDL_BlendMode SdlDevice::Mode(GpuBlend blend) const {
  switch (blend) {
  case GpuBlend::Copy: return SDL_BLENDMODE_NONE;
  case GpuBlend::Premultiplied: return kPremultipliedOver;
  case GpuBlend::StraightOver: return SDL_BLENDMODE_BLEND;
  case GpuBlend::StraightAdd: return SDL_BLENDMODE_ADD;
  }
  return SDL_BLENDMODE_BLEND;
}

void SdlDevice::Draw(GpuTexture texture, GpuBlend blend, GpuShape shape, const GpuVertex* v, int count) {
  SDL_Texture* t = Texture(texture);
  if (!t || count <= 0) return;
  vertices_.clear();
  indices_.clear();
  auto add = [this](const GpuVertex& g) {
    vertices_.push_back({{g.x, g.y}, {g.r, g.g, g.b, g.a}, {g.u, g.v}});
  };
  if (shape == GpuShape::Triangles) {
    for (int i = 0; i < count; ++i) {
      add(v[i]);
      indices_.push_back(i);
    }
  } else {
    for (int q = 0; q + 3 < count; q += 4) {
      const int base = int(vertices_.size());
      for (int k = 0; k < 4; ++k) add(v[q + k]);
      if (software_) {
        // SDL's software renderer draws two triangles that form a rectangle as a scaled blit,
        // which rounds its edges and flips differently from the triangles; four around the
        // centre it draws as triangles, as a GPU does.
        const GpuVertex& a = v[q];
        const GpuVertex& c = v[q + 2];
        add({(a.x + c.x) * 0.5f, (a.y + c.y) * 0.5f, (a.u + c.u) * 0.5f, (a.v + c.v) * 0.5f, a.r, a.g, a.b, a.a});
        for (int k = 0; k < 4; ++k) indices_.insert(indices_.end(), {base + 4, base + k, base + (k + 1) % 4});
      } else {
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
      }
    }
  }
  // The blend mode is taken from the texture when the call is queued.
  SDL_SetTextureBlendMode(t, Mode(blend));
  SDL_RenderGeometry(renderer_, t, vertices_.data(), int(vertices_.size()), indices_.data(), int(indices_.size()));
}

bool SdlDevice::ReadPixels(int width, int height, Image& into) {
  if (into.width != width || into.height != height) into = Image(width, height);
  // Into the window: the back buffer within the viewport, until the window presents it. Else the
  // picture texture, also after the window showed it (the target is the window again then).
  SDL_Texture* before = SDL_GetRenderTarget(renderer_);
  const bool retarget = !intoWindow_ && picture_ && before != picture_;
  if (retarget && SDL_SetRenderTarget(renderer_, picture_) != 0) return false;
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, into.pixels.data(), width * 4) == 0;
  if (retarget) SDL_SetRenderTarget(renderer_, before);
  return ok;
}

void SdlDevice::Finish() {
  uint32_t pixel = 0;
  SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
}

void SdlDevice::ClearWindowBlack() {
  if (SDL_GetRenderTarget(renderer_) != nullptr) SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
}

void SdlDevice::Present() { SDL_RenderPresent(renderer_); }

void SdlDevice::PresentPicture(const GpuArea& area) {
  ClearWindowBlack();
  intoWindow_ = false;
  if (picture_) {
    SDL_Rect dst = Rect(area);
    SDL_RenderCopy(renderer_, picture_, nullptr, &dst);
  }
  SDL_RenderPresent(renderer_);
}

void SdlDevice::PresentImage(const Image& frame, const GpuArea& area) {
  if (!frame_ || frameWidth_ != frame.width || frameHeight_ != frame.height) {
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = frame.width > 0 && frame.height > 0
                 ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, frame.width, frame.height)
                 : nullptr;
    frameWidth_ = frame.width;
    frameHeight_ = frame.height;
  }
  ClearWindowBlack();  // a GPU frame may have drawn at the letterbox
  intoWindow_ = false;
  if (frame_) {
    SDL_UpdateTexture(frame_, nullptr, frame.pixels.data(), frame.width * 4);
    SDL_Rect dst = Rect(area);
    SDL_RenderCopy(renderer_, frame_, nullptr, &dst);
  }
  SDL_RenderPresent(renderer_);
}

bool SdlDevice::ReadWindow(Image& into) {
  int w = 0, h = 0;
  OutputSize(w, h);
  SDL_Texture* before = SDL_GetRenderTarget(renderer_);
  SDL_Rect viewport;
  SDL_RenderGetViewport(renderer_, &viewport);
  if (before) SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetViewport(renderer_, nullptr);
  into = Image(w, h);
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, into.pixels.data(), w * 4) == 0;
  if (before) SDL_SetRenderTarget(renderer_, before);
  SDL_RenderSetViewport(renderer_, &viewport);
  return ok;
}

void SdlDevice::OutputSize(int& width, int& height) const {
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) width = height = 0;
}

} // namespace tf
