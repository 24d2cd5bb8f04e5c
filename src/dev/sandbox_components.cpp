/*
 * Small components for a demonstration scene: some move or turn their object or bend its mesh in
 * Update, others write text to the current canvas in LateUpdate and do nothing without one. Motion
 * is scaled by deltaTime, so its speed does not depend on the frame rate. The components do not
 * call one another.
 */
#include "dev/sandbox_components.h"

#include <cmath>

#include <fmt/format.h>

#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/core/time.h"
#include "runtime/input/input.h"
#include "runtime/render/camera.h"
#include "runtime/render/canvas_draw.h"
#include "runtime/render/mesh.h"
#include "runtime/render/render_system.h"
#include "runtime/render/sprite.h"

namespace tf {
TF_REGISTER_COMPONENT(SandboxSpinner)
TF_REGISTER_COMPONENT(SandboxOrbit)
TF_REGISTER_COMPONENT(SandboxDrift)
TF_REGISTER_COMPONENT(SandboxWave)
TF_REGISTER_COMPONENT(SandboxOverlay)
TF_REGISTER_COMPONENT(SandboxLabels)

void SandboxSpinner::Update() { transform().Rotate(degreesPerSecond * Time::deltaTime()); }

void SandboxOrbit::Update() {
  phase += degreesPerSecond * Time::deltaTime();
  float a = phase * kDegToRad;
  Vec3 p = transform().position();
  transform().SetPosition({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), p.z});
  // Face along the motion: the tangent, turned by the direction of travel.
  float heading = phase + (degreesPerSecond >= 0 ? 90.0f : -90.0f) - 90.0f;
  // At phase 0 with a positive speed the object is right of the centre and moving up, and heading
  // 0 leaves its local +y pointing that way; a negative speed gives -180, pointing down.
  transform().SetRotation(Quat::FromZ(heading));
}

void SandboxDrift::Update() {
  Vec3 p = transform().localPosition() + Vec3(velocity * Time::deltaTime(), 0);
  // limit is a half extent around the parent's origin. Crossing a side shifts by the full width
  // and keeps the overshoot: with limit.x 5, 5.2 becomes -4.8.
  if (p.x > limit.x) p.x -= 2 * limit.x;
  if (p.x < -limit.x) p.x += 2 * limit.x;
  if (p.y > limit.y) p.y -= 2 * limit.y;
  if (p.y < -limit.y) p.y += 2 * limit.y;
  transform().SetLocalPosition(p);
}

void SandboxWave::Start() {
  // Copies the undisturbed shape; Update displaces from this copy, so offsets do not pile up from
  // frame to frame.
  if (auto* shape = gameObject().GetComponent<MeshShape>(); shape && shape->sharedMesh) rest_ = shape->sharedMesh->vertices;
}

void SandboxWave::Update() {
  auto* shape = gameObject().GetComponent<MeshShape>();
  if (!shape || !shape->sharedMesh || rest_.empty()) return;
  phase_ += speed * Time::deltaTime();
  Mesh& mesh = *shape->sharedMesh;
  const float k = 2 * kPi / wavelength;
  std::vector<Vec3> moved(rest_.size());
  for (size_t i = 0; i < rest_.size(); ++i) {
    const Vec3& r = rest_[i];
    // Two crossing waves; the surface rises toward the viewer (-z) and leans a little along y so
    // the outline ripples too.
    float h = std::sin(r.y * k + phase_) + 0.5f * std::sin((r.x * 0.8f + r.y * 0.6f) * k * 1.7f - phase_ * 1.3f);
    // h stays between -1.5 and 1.5, so z shifts by at most 1.5 amplitudes and y by 0.225.
    moved[i] = {r.x, r.y + 0.15f * amplitude * h, r.z - amplitude * h};
  }
  // Written into the shared mesh, so anything else drawn from it waves too; the normals are then
  // recomputed to match the moved surface.
  mesh.vertices = std::move(moved);
  mesh.RecalculateNormals();
}

void SandboxOverlay::LateUpdate() {
  CanvasDraw* canvas = CanvasDraw::Current();
  if (!canvas) return;
  // Filled before the texts so that the panel lies behind them; both text boxes fall inside its y
  // range of 1960 to 2160.
  canvas->FillRect({0, 1960, 1080, 200}, Color(0.05f, 0.07f, 0.04f, 0.55f));
  canvas->DrawText("Treadfire Sandbox", {40, 2050, 1000, 90},
                   TextStyle{.size = 76, .color = Color(0.96f, 0.94f, 0.80f, 1), .align = TextAlign::Left});
  std::string line = "sprites, particles, a waving mesh";
  if (RenderSystem* r = RenderSystem::Current())
    line = fmt::format("{} sprites  ·  {} particles  ·  {} mesh triangles", r->stats().sprites, r->stats().particles,
                       r->stats().triangles);
  canvas->DrawText(line, {40, 1975, 1000, 70},
                   TextStyle{.size = 40, .color = Color(0.80f, 0.88f, 0.62f, 1), .align = TextAlign::Left});
}

} // namespace tf

namespace tf {

void SandboxLabels::LateUpdate() {
  CanvasDraw* canvas = CanvasDraw::Current();
  Camera* camera = Camera::main();
  if (!canvas || !camera) return;
  for (Sprite* r : Engine::Current().FindAll<Sprite>()) {
    // World point to canvas units: through the camera's picture fraction.
    Vec3 screen = camera->WorldToScreenPoint(r->transform().position() - Vec3{0, 1.25f, 0});
    Vec2 canvasPoint = Input::ScreenToCanvas(screen.xy());
    // Half of 340 and 40 is taken off to centre the box: a point at (540, 1000) gives x 370 to 710
    // and y 980 to 1020.
    canvas->DrawText(r->gameObject().name(), {canvasPoint.x - 170, canvasPoint.y - 20, 340, 40},
                     TextStyle{.size = 30, .color = Color(1, 1, 0.9f, 1), .align = TextAlign::Center});
  }
}

} // namespace tf
