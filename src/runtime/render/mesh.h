#pragma once
// Procedural meshes: vertices in the object's local units, one normal and one texture coordinate
// per vertex (optional colours), and a triangle list of vertex indices (three per triangle). Code
// builds and changes them (the water surface moves its vertices every frame); a MeshShape shares
// one with its MeshDrawer, which draws it with a Material.
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/math/color.h"
#include "runtime/math/vec.h"
#include "runtime/render/renderer.h"
#include "runtime/render/sprite_image.h"

namespace tf {

class Mesh {
public:
  std::string name;
  std::vector<Vec3> vertices;
  std::vector<Vec3> normals;   // unit vectors; used for light when the material is lit
  std::vector<Vec2> uv;        // texture coordinates (0..1 across the texture, v up; repeats)
  std::vector<Color> colors;   // optional per-vertex colour multipliers
  std::vector<int> triangles;  // indices into vertices, three per triangle

  /// Drops every array.
  void Clear() { vertices.clear(), normals.clear(), uv.clear(), colors.clear(), triangles.clear(); }
  /// Normals from the triangles (the area-weighted mean of the faces around each vertex).
  void RecalculateNormals();
  /// Empty string when drawable, else what is wrong (index out of range, count not a multiple of 3, ...).
  std::string Problem() const;
};

/// How a mesh looks: a colour, an optional texture, additive blending, and simple light from the
/// normals (a fixed light from the upper left, in front of the picture).
struct Material {
  std::string name;
  Color color = Color::White();
  std::shared_ptr<const SpriteImage> texture;  // null: colour only
  bool additive = false;
  bool lit = true;
};

class MeshShape final : public Component {
  TF_COMPONENT(MeshShape)
public:
  template <class F> static void Fields(F& f) { f.Field("sharedMesh", &MeshShape::sharedMesh); }
  /// Shared by reference: a clone draws the same mesh.
  std::shared_ptr<Mesh> sharedMesh;
};

class MeshDrawer final : public Renderer {
  TF_COMPONENT(MeshDrawer)
public:
  template <class F> static void Fields(F& f) {
    Renderer::Fields(f);
    f.Field("sharedMaterial", &MeshDrawer::sharedMaterial);
  }
  /// Null: the "default" material (white, lit).
  std::shared_ptr<const Material> sharedMaterial;

  void Draw(const DrawContext& context) override;

private:
  bool reported_ = false;  // a broken mesh is logged once
};

/// A flat grid in the local x-y plane, `columns` x `rows` vertices across width x height, centred
/// on the origin, normals toward the viewer (-z), uv from (0, 0) bottom-left to (1, 1).
std::shared_ptr<Mesh> MakeGridMesh(float width, float height, int columns, int rows);

} // namespace tf
