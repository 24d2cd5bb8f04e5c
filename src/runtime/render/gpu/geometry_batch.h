#pragma once
// Triangles queued for SDL_RenderGeometry: consecutive draws from the same texture with the same
// blend mode go out as one call, so a frame of a thousand sprites from the atlas costs a handful
// of calls. Drawing order is kept: a change of texture or blend mode sends what is queued first.
#include <vector>

#include <SDL.h>

namespace tf {

class GeometryBatch {
public:
  /// `renderer` is not owned.
  explicit GeometryBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

  /// Starts (or continues) a run of triangles from `texture` blended by `mode`; returns the index
  /// the next vertex will have.
  int Use(SDL_Texture* texture, SDL_BlendMode mode);
  void Vertex(float x, float y, float u, float v, SDL_Color color) {
    vertices_.push_back({{x, y}, color, {u, v}});
  }
  void Triangle(int a, int b, int c) { indices_.insert(indices_.end(), {a, b, c}); }
  /// Sends what is queued.
  void Flush();

  int calls() const { return calls_; }
  void ResetCount() { calls_ = 0; }

private:
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  SDL_BlendMode mode_ = SDL_BLENDMODE_BLEND;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  int calls_ = 0;
};

} // namespace tf
