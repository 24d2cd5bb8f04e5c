#include "widgets/water.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/game_object.h"
#include "runtime/core/time.h"
#include "runtime/core/transform.h"
#include "runtime/render/mesh.h"

namespace tf {

TF_REGISTER_COMPONENT(Water)

void Water::OnCreate() {
  BuildPlane();
  oldPos.clear();
  for (const Ref<GameObject>& o : effectedObjects) oldPos.push_back(o ? o->transform().position() : Vec3{});
}

void Water::BuildPlane() {
  const int h = std::max(2, horizontalResolution), v = std::max(2, verticalResolution);
  // The plane lies in the object's own right-forward plane and faces its up axis: built in local
  // units, it goes wherever the object is.
  const Vec3 right{1, 0, 0}, forward{0, 0, 1}, up{0, 1, 0};
  const Vec3 origin = right * (-width * 0.5f) + forward * (-height * 0.5f);
  auto mesh = std::make_shared<Mesh>();
  mesh->name = gameObject().name() + " water";
  vertices.assign(size_t(h * v), {});
  mesh->uv.assign(size_t(h * v), {});
  mesh->normals.assign(size_t(h * v), up);
  for (int i = 0; i < v; ++i)
    for (int j = 0; j < h; ++j) {
      const size_t k = size_t(j + h * i);
      const Vec2 uv{float(j) / float(h - 1), float(i) / float(v - 1)};
      mesh->uv[k] = uv;
      vertices[k] = origin + right * (uv.x * width) + forward * (uv.y * height);
    }
  mesh->triangles.reserve(size_t(6 * (v - 1) * (h - 1)));
  for (int i = 0; i < v - 1; ++i)
    for (int j = 0; j < h - 1; ++j) {
      const int k = j + h * i;
      for (int index : {k + 1, k, k + h + 1, k, k + h, k + h + 1}) mesh->triangles.push_back(index);
    }
  mesh->vertices = vertices;

  MeshShape* shape = gameObject().GetComponent<MeshShape>();
  if (!shape) {
    shape = gameObject().AddComponent<MeshShape>();
    gameObject().AddComponent<MeshDrawer>()->sharedMaterial = material;
  }
  shape->sharedMesh = mesh;
  mesh_ = mesh;
}

Water::Directions Water::WaveDirections() const {
  const Transform& t = transform();
  Directions d;
  d.up = t.up();
  // A direction in the object's plane, turned (and scaled) by the object but not moved by it.
  d.forward = t.localToWorldMatrix().MultiplyVector({waveMoveDirection.x, 0, waveMoveDirection.y}).Normalized();
  d.right = Vec3::Cross(d.up, d.forward);
  return d;
}

Vec3 Water::ConvertPosition(Vec3 p, const Directions& d) const {
  // The coordinate of p along F in the basis (R, U, F): Cramer's rule with the normal of R and U.
  const Vec3 n = Vec3::Cross(d.right, d.up);
  const float denominator = Vec3::Dot(d.forward, n);
  const float c = denominator != 0 ? Vec3::Dot(p, n) / denominator : 0;
  const float wavelength = waveWidth != 0 ? waveWidth : 1;
  return p + d.up * (waveHeight * std::sin(time + c / wavelength * 2 * kPi));
}

void Water::Update() {
  time += Time::deltaTime() * waveMoveSpeed;
  const Directions d = WaveDirections();
  const Transform& t = transform();
  const Mat4 toWorld = t.localToWorldMatrix(), toLocal = t.worldToLocalMatrix();
  if (mesh_) {
    std::vector<Vec3> moved(vertices.size());
    for (size_t k = 0; k < vertices.size(); ++k)
      moved[k] = toLocal.MultiplyPoint(ConvertPosition(toWorld.MultiplyPoint(vertices[k]), d));
    mesh_->vertices = std::move(moved);
  }
  for (size_t i = 0; i < effectedObjects.size() && i < oldPos.size(); ++i)
    if (GameObject* o = effectedObjects[i].Get()) o->transform().SetPosition(ConvertPosition(oldPos[i], d));
}

} // namespace tf
