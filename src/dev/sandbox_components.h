#pragma once
// Small behaviours that animate the "Sandbox" scene: spinning, orbiting, drifting, a waving mesh
// and the scene's title text. They exist to show the renderer at work.
#include <memory>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/math/vec.h"

namespace tf {

class Mesh;

/// Turns its object about z at `degreesPerSecond`.
class SandboxSpinner final : public Component {
  TF_COMPONENT(SandboxSpinner)
public:
  template <class F> static void Fields(F& f) { f.Field("degreesPerSecond", &SandboxSpinner::degreesPerSecond); }
  float degreesPerSecond = 45;
  void Update() override;
};

/// Moves its object on a circle around `centre`, facing along the way.
class SandboxOrbit final : public Component {
  TF_COMPONENT(SandboxOrbit)
public:
  template <class F> static void Fields(F& f) {
    f.Field("centre", &SandboxOrbit::centre);
    f.Field("radius", &SandboxOrbit::radius);
    f.Field("degreesPerSecond", &SandboxOrbit::degreesPerSecond);
    f.Field("phase", &SandboxOrbit::phase);
  }
  Vec2 centre{0, 0};
  float radius = 4;
  float degreesPerSecond = 20;
  float phase = 0;  // degrees
  void Update() override;
};

/// Moves its object by `velocity`; past `limit` on an axis it comes back on the other side.
class SandboxDrift final : public Component {
  TF_COMPONENT(SandboxDrift)
public:
  template <class F> static void Fields(F& f) {
    f.Field("velocity", &SandboxDrift::velocity);
    f.Field("limit", &SandboxDrift::limit);
  }
  Vec2 velocity{0, 1};
  Vec2 limit{10, 18};
  void Update() override;
};

/// Animates the object's MeshShape mesh as a travelling wave (height shown by the light on the
/// recomputed normals) from rest positions taken at Start.
class SandboxWave final : public Component {
  TF_COMPONENT(SandboxWave)
public:
  template <class F> static void Fields(F& f) {
    f.Field("amplitude", &SandboxWave::amplitude);
    f.Field("wavelength", &SandboxWave::wavelength);
    f.Field("speed", &SandboxWave::speed);
  }
  float amplitude = 0.35f;  // world units, toward the viewer and a little along y
  float wavelength = 2.5f;  // world units
  float speed = 2.5f;       // radians per second
  void Start() override;
  void Update() override;

private:
  std::vector<Vec3> rest_;
  float phase_ = 0;
};

/// Draws the scene's title and the renderer's counts on the UI canvas.
class SandboxOverlay final : public Component {
  TF_COMPONENT(SandboxOverlay)
public:
  void LateUpdate() override;
};

/// Writes the name of every Sprite's object under it (the "Sprites" scene).
class SandboxLabels final : public Component {
  TF_COMPONENT(SandboxLabels)
public:
  void LateUpdate() override;
};

} // namespace tf
