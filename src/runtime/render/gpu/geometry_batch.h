#pragma once
// Vertices queued for the device (gpu_device.h): consecutive draws from the same texture with the
// same blend and shape go out as one run, so a frame of a thousand sprites from the atlas costs a
// handful of draws. Drawing order is kept: a change of texture, blend or shape sends what is
// queued first.
#include <vector>

#include "runtime/render/gpu/gpu_device.h"

namespace tf {

class GeometryBatch {
public:
  /// `device` is not owned.
  explicit GeometryBatch(GpuDevice& device) : device_(device) {}

  /// Starts (or continues) a run of `shape` from `texture` blended by `blend`.
  void Use(GpuTexture texture, GpuBlend blend, GpuShape shape);
  void Vertex(const GpuVertex& v) { vertices_.push_back(v); }
  /// Sends what is queued.
  void Flush();

  int calls() const { return calls_; }
  void ResetCount() { calls_ = 0; }

private:
  GpuDevice& device_;
  GpuTexture texture_ = 0;
  GpuBlend blend_ = GpuBlend::Premultiplied;
  GpuShape shape_ = GpuShape::Quads;
  std::vector<GpuVertex> vertices_;
  int calls_ = 0;
};

} // namespace tf
