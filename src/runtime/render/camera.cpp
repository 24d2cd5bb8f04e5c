/*
 * Converts points between the world, the picture and the window for an orthographic camera, and
 * picks the main camera. Enabled cameras list themselves in the engine's RenderRegistry, which
 * main() searches. The conversions take a fresh ViewMapping from MappingOf, which does the maths
 * in picture pixels, and then apply the input viewport's origin and scale to reach window pixels.
 */
#include "runtime/render/camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/render/render_registry.h"
#include "runtime/input/input.h"
#include "runtime/render/render_system.h"

namespace tf {
TF_REGISTER_COMPONENT(Camera)

namespace {

// Without a RenderSystem the mapping keeps its default 540 x 1080 size, so conversions still work
// headless.
ViewMapping MappingOf(const Camera& camera) {
  ViewMapping m;
  m.center = camera.transform().position().xy();
  m.zDegrees = camera.transform().rotation().ZDegrees();
  m.halfViewHeight = camera.halfViewHeight;
  if (RenderSystem* r = RenderSystem::Current()) {
    m.width = float(r->width());
    m.height = float(r->height());
  }
  return m;
}
} // namespace

Camera::~Camera() {
  // A non-null registry_ means the camera is still listed; leaving it there would give main() a
  // dangling pointer.
  if (registry_) OnDisable();
}

void Camera::OnEnable() {
  // A second call must not list the camera twice.
  if (registry_) return;
  registry_ = &RenderRegistry::Of(Engine::Current());
  registry_->cameras.push_back(this);
}

void Camera::OnDisable() {
  if (!registry_) return;
  auto& list = registry_->cameras;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  registry_ = nullptr;
}

Camera* Camera::main() {
  Engine* engine = Engine::TryCurrent();
  if (!engine) return nullptr;
  const auto& cameras = RenderRegistry::Of(*engine).cameras;
  // List order is enabling order, so the earliest enabled match wins; objects being destroyed are
  // passed over in both loops.
  for (Camera* c : cameras)
    if (c->gameObject().CompareTag("Camera") && !c->gameObject().IsBeingDestroyed()) return c;
  for (Camera* c : cameras)
    if (!c->gameObject().IsBeingDestroyed()) return c;
  return nullptr;
}

float Camera::aspect() const {
  if (RenderSystem* r = RenderSystem::Current())
    if (r->height() > 0) return float(r->width()) / float(r->height());
  return 0.5f;
}

Vec2 ViewMapping::WorldToPicture(Vec2 world) const {
  Vec2 d = world - center;
  if (zDegrees != 0) {
    float r = -zDegrees * kDegToRad, c = std::cos(r), s = std::sin(r);
    d = {c * d.x - s * d.y, s * d.x + c * d.y};
  }
  // At height 1080 and halfViewHeight 16, k is 33.75, so a point one unit above the centre lands
  // at y = 540 - 33.75 = 506.25.
  float k = pixelsPerUnit();
  return {width * 0.5f + d.x * k, height * 0.5f - d.y * k};
}

Vec2 ViewMapping::PictureToWorld(Vec2 p) const {
  float k = pixelsPerUnit();
  // Undoes WorldToPicture in reverse order: offset, scale and y flip first, then the turn by the
  // opposite angle.
  Vec2 d{(p.x - width * 0.5f) / k, (height * 0.5f - p.y) / k};
  if (zDegrees != 0) {
    float r = zDegrees * kDegToRad, c = std::cos(r), s = std::sin(r);
    d = {c * d.x - s * d.y, s * d.x + c * d.y};
  }
  return center + d;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Viewport& v = Input::viewport();
  ViewMapping m = MappingOf(*this);
  // Window pixels to picture pixels: the picture may be drawn at another size than the frame.
  Vec2 picture{(screen.x - v.origin.x) * (v.size.x > 0 ? m.width / v.size.x : 1),
               (screen.y - v.origin.y) * (v.size.y > 0 ? m.height / v.size.y : 1)};
  return Vec3(m.PictureToWorld(picture), transform().position().z + screen.z);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Viewport& v = Input::viewport();
  ViewMapping m = MappingOf(*this);
  Vec2 p = m.WorldToPicture(world.xy());
  return {v.origin.x + p.x * (m.width > 0 ? v.size.x / m.width : 1), v.origin.y + p.y * (m.height > 0 ? v.size.y / m.height : 1),
          world.z - transform().position().z};
}

} // namespace tf
