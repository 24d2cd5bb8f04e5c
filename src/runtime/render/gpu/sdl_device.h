#pragma once
// The GPU draw path through an SDL_Renderer (gpu_device.h): runs go out as SDL_RenderGeometry
// calls, textures are SDL_Textures. Where no GL context of our own can be made, this draws
// through SDL's accelerated renderer; the tests use it on SDL's software renderer, which needs no
// video driver.
#include <vector>

#include <SDL.h>

#include "runtime/render/gpu/gpu_device.h"

namespace tf {

class SdlDevice final : public GpuDevice {
public:
  /// Takes `renderer` over (destroyed with the device).
  explicit SdlDevice(SDL_Renderer* renderer);
  ~SdlDevice() override;
  SdlDevice(const SdlDevice&) = delete;
  SdlDevice& operator=(const SdlDevice&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }

  std::string name() const override;
  int maxTextureSide() const override { return maxTextureSide_; }
  bool blendsPremultiplied() const override { return premultiplied_; }
  GpuTexture CreateTexture(int width, int height, GpuSampling sampling) override;
  bool UpdateTexture(GpuTexture texture, int x, int y, int width, int height, const uint32_t* pixels, int stride) override;
  void DestroyTexture(GpuTexture texture) override;
  bool TargetWindow(const GpuArea& area) override;
  bool TargetPicture(int width, int height) override;
  bool hasPicture() const override { return !intoWindow_ && picture_; }
  void Clear(uint32_t argb) override;
  void Draw(GpuTexture texture, GpuBlend blend, GpuShape shape, const GpuVertex* vertices, int count) override;
  bool ReadPixels(int width, int height, Image& into) override;
  void Finish() override;
  void Present() override;
  void PresentPicture(const GpuArea& area) override;
  void PresentImage(const Image& frame, const GpuArea& area) override;
  bool ReadWindow(Image& into) override;
  void OutputSize(int& width, int& height) const override;

private:
  SDL_Texture* Texture(GpuTexture id) const {
    return id > 0 && id <= textures_.size() ? textures_[id - 1] : nullptr;
  }
  SDL_BlendMode Mode(GpuBlend blend) const;
  void ClearWindowBlack();

  SDL_Renderer* renderer_;
  std::string rendererName_;
  int maxTextureSide_ = 0;
  bool premultiplied_ = false;
  bool software_ = false;                 // SDL's software renderer: quads go as four triangles
  std::vector<SDL_Texture*> textures_;    // by id - 1; null where freed
  std::vector<GpuTexture> freeIds_;
  SDL_Texture* picture_ = nullptr;
  int pictureWidth_ = 0, pictureHeight_ = 0;
  SDL_Texture* frame_ = nullptr;          // PresentImage's streaming texture
  int frameWidth_ = 0, frameHeight_ = 0;
  bool intoWindow_ = false;
  bool letterboxed_ = false;
  std::vector<SDL_Vertex> vertices_;      // scratch of Draw
  std::vector<int> indices_;
};

} // namespace tf
