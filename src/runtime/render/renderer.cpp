#include "runtime/render/renderer.h"

#include <cmath>

#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/render/frame_recording.h"
#include "runtime/render/raster_queue.h"
#include "runtime/render/gpu_sprite_copy.h"
#include "runtime/render/render_registry.h"
#include "runtime/render/render_system.h"
#include "runtime/render/scaled_sprite.h"
#include "runtime/render/sprite_image.h"

namespace tf {
namespace {
uint64_t g_nextSequence = 1;  // only compared within a frame: one counter for all engines is fine
} // namespace

// The abstract base has a type record (for its fields) but is not registered by name: data files
// add concrete renderers.
const ComponentType& Renderer::StaticType() {
  static const ComponentType type = ComponentType::Make<Renderer>("Renderer");
  return type;
}

Renderer::~Renderer() { Unlist(); }

void Renderer::OnCreate() { sequence_ = g_nextSequence++; }

void Renderer::OnEnable() {
  if (listIndex_ >= 0) return;
  if (sequence_ == 0) sequence_ = g_nextSequence++;
  registry_ = &RenderRegistry::Of(Engine::Current());
  listIndex_ = int32_t(registry_->renderers.size());
  registry_->renderers.push_back(this);
}

void Renderer::OnDisable() { Unlist(); }

// Moves the last renderer into the gap: removing A from A, B, C leaves C, B with C's index now 0.
// When this renderer is itself the last, that step writes its own index, so the reset to -1 must
// come after.
void Renderer::Unlist() {
  if (listIndex_ < 0 || !registry_) return;
  auto& list = registry_->renderers;
  Renderer* last = list.back();
  list[size_t(listIndex_)] = last;
  last->listIndex_ = listIndex_;
  list.pop_back();
  listIndex_ = -1;
  registry_ = nullptr;
}

const std::vector<Renderer*>& Renderer::Enabled() { return RenderRegistry::Of(Engine::Current()).renderers; }

void DrawContext::DrawSprite(const SpriteImage& shared, const Affine2& spriteToWorld, Color color, BlendMode mode) const {
  // On the GPU a picture may be drawn from its texture without its pixels (gpu_sprite_copy.h).
  const SpriteImage& sprite = gpu ? shared : shared.Painted();
  if (sprite.width <= 0 || (!gpu && sprite.pixels.empty())) return;
  if (recording && !recording->groups.empty()) recording->groups.back().sprites.push_back({sprite.name, spriteToWorld, color, mode});
  Tint tint = Tint::From(color);
  if (tint.a == 0 && (mode == BlendMode::Normal || (tint.r | tint.g | tint.b) == 0)) return;
  Affine2 toFrame = worldToFrame * spriteToWorld;
  float sx = std::sqrt(toFrame.a * toFrame.a + toFrame.b * toFrame.b);
  float sy = std::sqrt(toFrame.c * toFrame.c + toFrame.d * toFrame.d);
  ScaledView scaled = gpu ? GpuSpriteCopy(*gpu, sprite, sx, sy) : ScaledSprite(sprite, sx, sy);
  if (scaled.view.width == 0) return;
  // Trimmed copy pixels -> sprite pixels.
  Affine2 copyToSprite{1.0f / scaled.scaleX, 0, 0, 1.0f / scaled.scaleY, float(scaled.offsetX) / scaled.scaleX,
                       float(scaled.offsetY) / scaled.scaleY};
  if (gpu) DrawGpuSpriteCopy(*gpu, sprite, scaled, toFrame * copyToSprite, color, mode);
  else if (queue) queue->Image(scaled.view, toFrame * copyToSprite, tint, mode);
  else DrawImage(*frame, scaled.view, toFrame * copyToSprite, tint, mode);
}

void DrawContext::DrawTriangle(const MeshVertex& v0, const MeshVertex& v1, const MeshVertex& v2, const PixelView& texture,
                               BlendMode mode) const {
  if (queue) queue->Triangle(v0, v1, v2, texture, mode);
  else ::tf::DrawTriangle(Blendable(), v0, v1, v2, texture, mode);
}

Image& DrawContext::Blendable() const {
  // Puts the earlier draws into the frame first, so that pixels the caller writes directly land on
  // top of them.
  if (queue) queue->Run();
  return *frame;
}

Affine2 SpriteToLocal(const SpriteImage& sprite, bool flipX, bool flipY) {
  float k = 1.0f / sprite.pixelsPerUnit;
  float fx = flipX ? -1.0f : 1.0f, fy = flipY ? -1.0f : 1.0f;
  // u -> (u - pivot.x * w) / ppu; v (down) -> (pivot.y * h - (h - v)) ... = (v_up - pivot) with v_up = h - v.
  float px = sprite.pivot.x * float(sprite.width), py = sprite.pivot.y * float(sprite.height);
  return {fx * k, 0, 0, -fy * k, -fx * px * k, fy * (float(sprite.height) - py) * k};
}

Affine2 LocalToWorld2D(const Transform& transform) {
  Mat4 m = transform.localToWorldMatrix();
  return {m.m[0][0], m.m[0][1], m.m[1][0], m.m[1][1], m.m[3][0], m.m[3][1]};
}

} // namespace tf
