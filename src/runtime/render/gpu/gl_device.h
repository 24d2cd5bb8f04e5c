#pragma once
// The GPU draw path on a GL context of our own (gpu_device.h), in place of SDL_Renderer's draw
// calls, made for what the frame is: a few thousand small quads from one atlas.
//
// - One vertex buffer, filled anew for each run (buffer orphaning: the driver gives fresh storage
//   while earlier draws may still read the old), and one static index buffer of quads, so a quad
//   is four vertices (not six) of 20 bytes: position and texture coordinates as floats, the
//   colour as four normalized bytes.
// - One shader pair (texel times vertex colour), GLSL ES 1.00 level, so it runs on GLES 2, WebGL
//   and desktop GL alike (as GLSL 1.30 on GL 3 and later); one draw per run; blend, texture and
//   target set only when they change.
// - Textures hold the picture format itself (ARGB words, BGRA bytes in memory), which Mesa's
//   llvmpipe and most GPUs keep as they are: no conversion on upload.
// - No depth or stencil buffer (the window is made without them: PrepareWindow).
//
// Made by Create on a window with SDL_WINDOW_OPENGL; null (SDL_GetError says why) where no GL
// context of at least GLES 2 / GL 2.1 with what this needs can be made: the window then draws
// through SDL's renderer (sdl_device.h).
#include <memory>
#include <vector>

#include "runtime/render/gpu/gpu_device.h"

struct SDL_Window;

namespace tf {

struct GlFunctions;

class GlDevice final : public GpuDevice {
public:
  /// Before SDL_CreateWindow: asks for a double-buffered colour buffer without depth or stencil.
  static void PrepareWindow();
  /// A context on `window` (not owned; made with SDL_WINDOW_OPENGL), desktop GL 2.1 or later first,
  /// else GLES 2 or later; `vsync`: presenting waits for the display. Null when none can be made.
  static std::unique_ptr<GlDevice> Create(SDL_Window* window, bool vsync);
  ~GlDevice() override;
  GlDevice(const GlDevice&) = delete;
  GlDevice& operator=(const GlDevice&) = delete;

  /// True when presenting waits for the display (the swap interval could be set).
  bool vsync() const { return vsync_; }

  std::string name() const override { return name_; }
  int maxTextureSide() const override { return maxTextureSide_; }
  bool blendsPremultiplied() const override { return true; }
  float largestSquare() const override { return largestPoint_; }
  GpuTexture CreateTexture(int width, int height, GpuSampling sampling) override;
  bool UpdateTexture(GpuTexture texture, int x, int y, int width, int height, const uint32_t* pixels, int stride) override;
  void DestroyTexture(GpuTexture texture) override;
  bool TargetWindow(const GpuArea& area) override;
  bool TargetPicture(int width, int height) override;
  bool hasPicture() const override { return !intoWindow_ && pictureFbo_ != 0; }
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
  GlDevice(SDL_Window* window, void* context, bool es);
  bool Init();
  bool MakeProgram();
  uint32_t MakeProgram(const char* vertexSource, const char* fragmentSource, bool points);
  void UseShape(bool points);
  /// A texture of `filter` (GL_NEAREST / GL_LINEAR), clamped at its edges.
  uint32_t MakeTexture(int width, int height, int filter, bool renderable);
  void BindFramebuffer(uint32_t fbo);
  void BindTexture(uint32_t texture);
  void SetBlend(GpuBlend blend);
  /// Viewport and projection for a target of width x height whose bottom-left is at (x, y) in GL's
  /// window coordinates.
  void SetViewport(int x, int y, int width, int height);
  void DrawWindowQuad(uint32_t texture, const GpuArea& area, bool flipped);
  bool Read(int x, int y, int width, int height, Image& into);
  void ClearWindowBlack();

  SDL_Window* window_;
  void* context_;  // SDL_GLContext
  bool es_;
  bool glsl130_ = false;  // desktop GL 3 or later: GLSL 1.30 shaders
  std::unique_ptr<GlFunctions> gl_;
  std::string name_;
  int maxTextureSide_ = 2048;
  bool bgra_ = true;  // textures take BGRA bytes (the picture format) as they are
  bool vsync_ = false;
  uint32_t program_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
  uint32_t pointProgram_ = 0;  // GpuShape::Squares as point sprites (0: none)
  int toClipLocation_ = -1, pointToClipLocation_ = -1;
  float largestPoint_ = 0;
  bool drawingPoints_ = false;  // the point program and its vertex layout are in use
  uint32_t pictureTexture_ = 0, pictureFbo_ = 0;
  int pictureWidth_ = 0, pictureHeight_ = 0;
  uint32_t frameTexture_ = 0;  // PresentImage's
  int frameWidth_ = 0, frameHeight_ = 0;
  bool intoWindow_ = false;
  GpuArea area_;  // the window area drawn into
  // State as last set (GL's own is not asked: asking can stall a GPU).
  uint32_t boundFbo_ = 0, boundTexture_ = 0;
  int blend_ = -1;  // GpuBlend as int; -1 unknown
  int viewport_[4] = {-1, -1, -1, -1};
  std::vector<uint32_t> scratch_;  // uploads whose rows need repacking
};

} // namespace tf
