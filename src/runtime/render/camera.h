#pragma once
// The orthographic camera. The view is centred on the camera's position and looks along +z;
// `halfViewHeight` is half the view height in world units, the width follows the picture's
// aspect (16 units wide and 32 high at the default size 16 and aspect 1:2). A rotation about z
// turns the view.
//
// Screen points are WINDOW PIXELS, y down, as the input module reports pointer positions
// (runtime/input/viewport.h): ScreenToWorldPoint(Input::mousePosition()) is the world point under
// the pointer, letterbox bars included. Headless, the window is the 540 x 1080 picture.
#include "runtime/core/component.h"
#include "runtime/math/color.h"
#include "runtime/math/vec.h"

namespace tf {

class Camera final : public Component {
  TF_COMPONENT(Camera)
public:
  template <class F> static void Fields(F& f) {
    f.Field("halfViewHeight", &Camera::halfViewHeight).Range(0.1, 1000);
    f.Field("backgroundColor", &Camera::backgroundColor);
  }
  ~Camera() override;

  float halfViewHeight = 16;  // world units, half the view height
  Color backgroundColor{0.19f, 0.30f, 0.16f, 1};

  /// The main camera: the first enabled camera on an object tagged "Camera", else the first
  /// enabled camera; null when there is none.
  static Camera* main();

  /// Width / height of the picture (0.5 by default).
  float aspect() const;
  /// World units covered by the view: (2 size aspect, 2 size).
  Vec2 viewSize() const { return {2 * halfViewHeight * aspect(), 2 * halfViewHeight}; }

  /// Window pixel (y down) to the world point; z = camera z + screen z.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  /// World point to window pixel (y down); z = world z - camera z.
  Vec3 WorldToScreenPoint(Vec3 world) const;

  void OnEnable() override;
  void OnDisable() override;

private:
  class RenderRegistry* registry_ = nullptr;  // while listed
};

/// The picture's world-to-pixel mapping for a camera at `position` turned by `zDegrees`, for a
/// picture of `width` x `height` pixels (y down). Shared by the renderer and the conversions.
struct ViewMapping {
  Vec2 center;
  float zDegrees = 0;
  float halfViewHeight = 16;
  float width = 540, height = 1080;

  float pixelsPerUnit() const { return height / (2 * halfViewHeight); }
  Vec2 WorldToPicture(Vec2 world) const;
  Vec2 PictureToWorld(Vec2 picture) const;
};

} // namespace tf
