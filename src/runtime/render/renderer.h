#pragma once
// The base of everything the RenderSystem draws in the world (sprites, particles, meshes):
// the sorting fields, and a registry of enabled renderers so that a frame does not search the
// scene. A renderer is listed from OnEnable to OnDisable.
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/render/raster.h"
#include "runtime/render/sorting_layers.h"

namespace tf {

struct SpriteImage;
class Transform;

/// What a renderer needs to draw itself: the frame and the world-to-frame mapping of the camera.
struct DrawContext {
  Image* frame = nullptr;
  /// World (x, y) to frame pixels (y down).
  Affine2 worldToFrame;
  /// Frame pixels per world unit.
  float pixelsPerUnit = 1;
  struct RenderStats* stats = nullptr;
  /// Set when the frame is drawn through the GPU (gpu/gpu_frame.h) rather than into `frame`.
  class GpuFrame* gpu = nullptr;
  /// Set while the frame is taken down (frame_recording.h): draws are also noted in its last group.
  struct FrameRecording* recording = nullptr;
  /// The RenderSystem's list of the pass's draws (raster_queue.h), rasterized in bands at the end
  /// of the pass; null: draws go straight into the frame (software only).
  class RasterQueue* queue = nullptr;

  /// Draws `sprite` placed by `spriteToWorld` (sprite pixels, v down, to world x/y).
  void DrawSprite(const SpriteImage& sprite, const Affine2& spriteToWorld, Color color, BlendMode mode) const;
  /// Draws one triangle in frame pixels (raster.h DrawTriangle) in software; `texture` must outlive
  /// the frame.
  void DrawTriangle(const MeshVertex& v0, const MeshVertex& v1, const MeshVertex& v2, const PixelView& texture,
                    BlendMode mode) const;
  /// The frame with every draw so far in it and a put-off clear done: for renderers that write
  /// pixels themselves, blending with what is below (software only).
  Image& Blendable() const;
};

class Renderer : public Component {
  TF_COMPONENT(Renderer)
public:
  template <class F> static void Fields(F& f) {
    f.Field("sortingLayer", &Renderer::sortingLayer, SortingLayers::NameCheck());
    f.Field("sortingOrder", &Renderer::sortingOrder).Range(-1000, 1000);
  }
  ~Renderer() override;

  /// Sorting layer by name (sorting_layers.h) and order within it; larger orders draw on top.
  std::string sortingLayer = "Default";
  int sortingOrder = 0;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Draws this renderer's part of the frame.
  virtual void Draw(const DrawContext& context) = 0;

  uint64_t creationSequence() const { return sequence_; }
  /// Every enabled renderer of the current engine, in no particular order.
  static const std::vector<Renderer*>& Enabled();

private:
  void Unlist();
  uint64_t sequence_ = 0;
  int32_t listIndex_ = -1;
  class RenderRegistry* registry_ = nullptr;  // while listed; the engine outlives its objects
};

/// SpriteImage pixel space of `sprite` to its object's local units: pivot at the origin, y up, flips.
Affine2 SpriteToLocal(const SpriteImage& sprite, bool flipX, bool flipY);
/// The x/y part of a transform's local-to-world matrix as a 2D affine map (z dropped: the camera
/// looks along +z).
Affine2 LocalToWorld2D(const Transform& transform);

} // namespace tf
