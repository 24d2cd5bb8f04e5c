/*
 * Checks, lights and submits triangle meshes, and builds flat grids. A draw validates the mesh,
 * brings each vertex once into frame space with its light already in its colour, then hands the
 * finished vertices to the frame recording, if one has a group, and to either the GPU frame or the
 * software rasteriser. Normals are read for light and not updated here, so code that moves
 * vertices must recompute them itself.
 */
#include "runtime/render/mesh.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "runtime/core/assets.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"
#include "runtime/render/frame_recording.h"
#include "runtime/render/gpu/gpu_frame.h"
#include "runtime/render/render_system.h"

namespace tf {
TF_REGISTER_COMPONENT(MeshShape)
TF_REGISTER_COMPONENT(MeshDrawer)

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vec3{});
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    size_t a = size_t(triangles[i]), b = size_t(triangles[i + 1]), c = size_t(triangles[i + 2]);
    // Problem() may not have run yet, so triangles with bad indices are skipped. A negative index
    // became a huge size_t above, so one comparison catches both ends.
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
    // Left unnormalised on purpose: its length is twice the triangle's area, which gives the
    // weighting. Legs of 2 and 3 at a right angle add a vector of length 6.
    Vec3 n = Vec3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] += n, normals[b] += n, normals[c] += n;
  }
  for (Vec3& n : normals) n = n.Normalized();
}

// Returns the first problem found. Draw indexes without bounds checks on the strength of this, so
// any new per-vertex array needs its test here: empty, or exactly one entry per vertex.
std::string Mesh::Problem() const {
  if (triangles.size() % 3 != 0)
    return fmt::format("{} triangle indices (expected a multiple of 3)", triangles.size());
  for (size_t i = 0; i < triangles.size(); ++i)
    if (triangles[i] < 0 || size_t(triangles[i]) >= vertices.size())
      return fmt::format("triangle index {} at position {} is outside the {} vertices", triangles[i], i, vertices.size());
  if (!uv.empty() && uv.size() != vertices.size())
    return fmt::format("{} texture coordinates for {} vertices", uv.size(), vertices.size());
  if (!normals.empty() && normals.size() != vertices.size())
    return fmt::format("{} normals for {} vertices", normals.size(), vertices.size());
  if (!colors.empty() && colors.size() != vertices.size())
    return fmt::format("{} colours for {} vertices", colors.size(), vertices.size());
  return {};
}

void MeshDrawer::Draw(const DrawContext& context) {
  MeshShape* shape = gameObject().GetComponent<MeshShape>();
  if (!shape || !shape->sharedMesh) return;
  const Mesh& mesh = *shape->sharedMesh;
  // Tested on each draw, since code may change the shared mesh between frames.
  if (std::string problem = mesh.Problem(); !problem.empty()) {
    if (!reported_) Log::Error("Mesh on '{}' is not drawn: {}", gameObject().name(), problem);
    reported_ = true;
    return;
  }
  static const Material kDefault{"default"};
  const Material& material = sharedMaterial ? *sharedMaterial : kDefault;
  Mat4 toWorld = transform().localToWorldMatrix();
  // Light from the upper left, in front of the picture (the viewer is at -z).
  const Vec3 light = Vec3{-0.45f, 0.55f, -0.70f}.Normalized();
  std::vector<MeshVertex> out(mesh.vertices.size());
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    Vec3 w = toWorld.MultiplyPoint(mesh.vertices[i]);
    // World z is dropped here: triangles carry no depth and are handed on in list order.
    out[i].position = context.worldToFrame.Apply(w.xy());
    out[i].uv = mesh.uv.empty() ? Vec2{} : mesh.uv[i];
    Color c = material.color;
    if (!mesh.colors.empty()) c = c * mesh.colors[i];
    if (material.lit && !mesh.normals.empty()) {
      Vec3 n = toWorld.MultiplyVector(mesh.normals[i]).Normalized();
      float diffuse = std::fabs(Vec3::Dot(n, light));  // two-sided
      // Ranges from 0.25 edge-on to 1.25 facing the light; a diffuse of 0.5 gives 0.5. Above 1 it
      // brightens, hence the clamp per channel. Alpha is left alone.
      float k = 0.25f + 1.0f * diffuse * diffuse;
      c = {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a};
    }
    out[i].color = c;
  }
  BlendMode mode = material.additive ? BlendMode::Additive : BlendMode::Normal;
  // Records the same lit vertices that are drawn, three copies per triangle, so later changes to
  // the mesh do not reach the recording.
  if (FrameRecording* recording = context.recording; recording && !recording->groups.empty()) {
    const std::string texture = material.texture ? material.texture->name : std::string();
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3)
      recording->groups.back().triangles.push_back(
          {{out[size_t(mesh.triangles[i])], out[size_t(mesh.triangles[i + 1])], out[size_t(mesh.triangles[i + 2])]}, texture, mode});
  }
  if (context.gpu) {
    context.gpu->DrawTriangles(out.data(), mesh.triangles.data(), mesh.triangles.size(),
                               material.texture ? &material.texture->Painted() : nullptr, mode);
  } else {
    PixelView texture;
    // Painted() comes before the pixels are read, because a large picture may have let them go
    // after a GPU draw.
    if (material.texture) texture = {material.texture->Painted().pixels.data(), material.texture->width, material.texture->height};
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3)
      context.DrawTriangle(out[size_t(mesh.triangles[i])], out[size_t(mesh.triangles[i + 1])],
                           out[size_t(mesh.triangles[i + 2])], texture, mode);
  }
  if (context.stats) {
    ++context.stats->meshes;
    context.stats->triangles += int(mesh.triangles.size() / 3);
  }
}

std::shared_ptr<Mesh> MakeGridMesh(float width, float height, int columns, int rows) {
  auto mesh = std::make_shared<Mesh>();
  // At least two vertices a side, or the divisions by columns - 1 and rows - 1 below would be by
  // zero.
  columns = std::max(columns, 2);
  rows = std::max(rows, 2);
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < columns; ++j) {
      float u = float(j) / float(columns - 1), v = float(i) / float(rows - 1);
      mesh->vertices.push_back({(u - 0.5f) * width, (v - 0.5f) * height, 0});
      mesh->normals.push_back({0, 0, -1});
      mesh->uv.push_back({u, v});
    }
  for (int i = 0; i + 1 < rows; ++i)
    for (int j = 0; j + 1 < columns; ++j) {
      int k = j + columns * i;
      // With 3 columns the first cell gives 0, 3, 1 and 1, 3, 4. This winding makes
      // RecalculateNormals() point to -z too, as the normals set above.
      for (int index : {k, k + columns, k + 1, k + 1, k + columns, k + columns + 1}) mesh->triangles.push_back(index);
    }
  return mesh;
}

} // namespace tf
