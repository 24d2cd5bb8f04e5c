#include "runtime/render/gpu/geometry_batch.h"

namespace tf {

int GeometryBatch::Use(SDL_Texture* texture, SDL_BlendMode mode) {
  // Long runs are split so that the vertex arrays stay modest.
  if (texture != texture_ || mode != mode_ || vertices_.size() > 60000) Flush();
  texture_ = texture;
  mode_ = mode;
  return int(vertices_.size());
}

void GeometryBatch::Flush() {
  if (indices_.empty()) {
    vertices_.clear();
    return;
  }
  // The blend mode is taken from the texture when the call is queued.
  if (texture_) SDL_SetTextureBlendMode(texture_, mode_);
  else SDL_SetRenderDrawBlendMode(renderer_, mode_);
  SDL_RenderGeometry(renderer_, texture_, vertices_.data(), int(vertices_.size()), indices_.data(), int(indices_.size()));
  ++calls_;
  vertices_.clear();
  indices_.clear();
}

} // namespace tf
