#pragma once
// `Water`: an animated water surface. On creation it builds a flat grid mesh on its object, in the
// object's local right-forward plane (local x and z, facing local up), and every frame moves the
// vertices along the object's up axis as a sine wave travelling along `waveMoveDirection`. Listed
// objects bob with the wave where they started. It is scenery: nothing else reads it.
//
// The mesh is built in local space and the wave direction is turned by the object's rotation as a
// direction, so a water object anywhere in the world (a river on a scrolling ground tile) waves in
// place, not displaced a second time by its own position. In this top-down game a water object is
// tilted back about x (e.g. -60 degrees): the wave's rise then shows on the screen as moving bands.
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/math/vec.h"

namespace tf {

class Mesh;
struct Material;

class Water final : public Component {
  TF_COMPONENT(Water)
public:
  template <class F> static void Fields(F& f) {
    f.Field("width", &Water::width).Range(0, 1000);
    f.Field("height", &Water::height).Range(0, 1000);
    f.Field("horizontalResolution", &Water::horizontalResolution).Range(2, 200);
    f.Field("verticalResolution", &Water::verticalResolution).Range(2, 200);
    f.Field("material", &Water::material);
    f.Field("waveHeight", &Water::waveHeight).Range(0, 1000);
    f.Field("waveWidth", &Water::waveWidth).Range(0.01, 1000);
    f.Field("waveMoveSpeed", &Water::waveMoveSpeed).Range(-100, 100);
    f.Field("waveMoveDirection", &Water::waveMoveDirection);
    f.Field("time", &Water::time);
    f.Field("effectedObjects", &Water::effectedObjects);
    f.Field("handleOriantation", &Water::handleOriantation);
  }

  float width = 10;                   // units along the object's right axis
  float height = 10;                  // units along the object's forward axis
  int32_t horizontalResolution = 11;  // vertices per row, at least 2
  int32_t verticalResolution = 11;    // rows, at least 2
  std::shared_ptr<const Material> material;  // for the MeshDrawer the water adds itself
  float waveHeight = 1;               // units: amplitude
  float waveWidth = 1;                // units: wavelength
  float waveMoveSpeed = 2;            // radians per second of phase
  Vec2 waveMoveDirection{0, 1};       // in the object's local x-z plane (y → local z)
  float time = 0;                     // the wave's phase, radians
  std::vector<Ref<GameObject>> effectedObjects;  // bob with the wave
  bool handleOriantation = false;     // kept for the data; not used

  std::vector<Vec3> vertices;  // the grid at rest, local units; never changed after creation
  std::vector<Vec3> oldPos;    // world positions of effectedObjects at creation

  /// The wave's axes now, in world space: up U, direction F and R = U × F.
  struct Directions {
    Vec3 right, up, forward;
  };
  Directions WaveDirections() const;
  /// `p` (world) raised along the wave's up axis by the wave at its place.
  Vec3 ConvertPosition(Vec3 p) const { return ConvertPosition(p, WaveDirections()); }
  Vec3 ConvertPosition(Vec3 p, const Directions& d) const;
  /// The mesh the water moves (shared with its MeshShape).
  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }

  void OnCreate() override;
  void Update() override;

private:
  void BuildPlane();
  std::shared_ptr<Mesh> mesh_;
};

} // namespace tf
