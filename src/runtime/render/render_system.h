#pragma once
// The renderer: one engine system that draws the frame, in software into an Image (the frame
// buffer, the size of the game's picture), or through the GPU when given a GpuFrame (UseGpu; the
// window build does so where it has an accelerated renderer). Headless runs, tests and screenshots
// of headless runs always draw in software: that picture is the reference, and the GPU path draws
// the same one within rounding (gpu/gpu_frame.h).
//
// Each frame:
//   OnRender      clears to the main camera's background colour and draws the world: every enabled
//                 renderer (sprites, particles, meshes) sorted by sorting layer, then order
//                 in layer, then z (larger z farther, drawn first), then creation order.
//   OnEndOfFrame  draws the UI canvas's recorded commands on top (canvas_draw.h) and clears them.
// After Engine::Frame returns, frame() holds the finished picture.
#include <memory>

#include "runtime/core/engine_system.h"
#include "runtime/render/canvas_draw.h"
#include "runtime/render/image.h"

namespace tf {

struct RenderStats {
  int sprites = 0;     // Sprite components drawn
  int particles = 0;   // particles drawn
  int meshes = 0;      // meshes drawn
  int triangles = 0;   // mesh triangles drawn
  int canvasCommands = 0;
};

class RenderSystem final : public EngineSystem {
public:
  explicit RenderSystem(int width = 540, int height = 1080);
  ~RenderSystem() override;

  /// The current engine's renderer, or null when it has none.
  static RenderSystem* Current();

  /// Resizes the frame buffer (the window build follows the letterboxed picture size).
  void Resize(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  /// Canvas units (1080-wide reference) to frame pixels.
  float canvasScale() const;

  /// The software frame (empty while a GpuFrame draws, which needs none: see Picture()).
  const Image& frame() const { return frame_; }
  /// The finished picture, whichever path drew it: the software frame, or the GPU's picture read
  /// back into it (slow: for screenshots).
  const Image& Picture();

  /// Draws through `gpu` from the next frame on (not owned; null: in software again). The GPU
  /// frame must stay alive while set.
  void UseGpu(class GpuFrame* gpu) { gpu_ = gpu; }
  class GpuFrame* gpu() const { return gpu_; }
  /// True when the last frame was drawn through the GPU (false when the GPU frame could not draw
  /// it and the software path did): which picture to show.
  bool drewOnGpu() const { return gpu_ && lastOnGpu_; }
  CanvasDraw& canvas() { return canvas_; }
  const RenderStats& stats() const { return stats_; }

  /// Off: frames are drawn only when asked for (DrawNextFrame), as a headless run does: nothing
  /// of the game's state depends on drawing, and the picture is only looked at now and then.
  bool drawEveryFrame = true;
  /// Draws the coming frame even while drawEveryFrame is off.
  void DrawNextFrame() { drawNext_ = true; }
  /// This frame is drawn (every frame, or the one asked for): what records drawing for the frame
  /// (the UI's canvas commands) need not when it is not.
  bool DrawsThisFrame() const { return drawEveryFrame || drawNext_; }
  /// Set (not owned): every frame drawn is also taken down into it (frame_recording.h).
  struct FrameRecording* recording = nullptr;

  void OnRender() override;
  void OnEndOfFrame() override;

  /// Draws the world part of a frame now (OnRender calls it; benchmarks and tests may too).
  void DrawWorld();
  /// Draws and clears the canvas commands (OnEndOfFrame calls it).
  void DrawCanvas();

private:
  Image frame_;
  int width_, height_;  // the picture's size, whichever path draws it
  CanvasDraw canvas_;
  RenderStats stats_;
  struct Scratch;
  std::unique_ptr<Scratch> scratch_;
  bool drawNext_ = false;
  class GpuFrame* gpu_ = nullptr;
  bool lastOnGpu_ = false;  // the last world pass was drawn through gpu_
};

} // namespace tf
