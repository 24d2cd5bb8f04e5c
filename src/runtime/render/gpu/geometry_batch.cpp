#include "runtime/render/gpu/geometry_batch.h"

namespace tf {

void GeometryBatch::Use(GpuTexture texture, GpuBlend blend, GpuShape shape) {
  // Long runs are split so that the vertex arrays stay modest (a multiple of 3 and of 4).
  if (texture != texture_ || blend != blend_ || shape != shape_ || vertices_.size() >= 60000) Flush();
  texture_ = texture;
  blend_ = blend;
  shape_ = shape;
}

void GeometryBatch::Flush() {
  if (!vertices_.empty()) {
    device_.Draw(texture_, blend_, shape_, vertices_.data(), int(vertices_.size()));
    ++calls_;
  }
  vertices_.clear();
}

} // namespace tf
