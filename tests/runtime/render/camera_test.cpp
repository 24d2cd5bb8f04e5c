// Screen-to-world and back through the main camera, with and without letterbox bars.
#include "render_fixture.h"
#include "runtime/input/input.h"

namespace tf::test {
namespace {

struct ScreenCase {
  Vec2 window;  // window pixels, y down
  Vec2 world;
};

class ScreenToWorld : public RenderTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenToWorld, MapsThePictureOntoTheView) {
  const ScreenCase& c = GetParam();
  Vec3 w = camera->ScreenToWorldPoint({c.window.x, c.window.y, 0});
  EXPECT_NEAR(w.x, c.world.x, 1e-4f);
  EXPECT_NEAR(w.y, c.world.y, 1e-4f);
  Vec3 back = camera->WorldToScreenPoint({c.world.x, c.world.y, 0});
  EXPECT_NEAR(back.x, c.window.x, 1e-3f);
  EXPECT_NEAR(back.y, c.window.y, 1e-3f);
}

// 540 x 1080 window, size 16: 16 x 32 units centred on the origin.
INSTANTIATE_TEST_SUITE_P(Points, ScreenToWorld,
                         ::testing::Values(ScreenCase{{270, 540}, {0, 0}}, ScreenCase{{0, 0}, {-8, 16}},
                                           ScreenCase{{540, 1080}, {8, -16}}, ScreenCase{{540, 0}, {8, 16}},
                                           ScreenCase{{270 + 33.75f, 540 - 67.5f}, {1, 2}}));

TEST_F(RenderTest, PlayFieldFollowsSizeAndAspect) {
  EXPECT_FLOAT_EQ(camera->halfViewHeight, 16);
  EXPECT_FLOAT_EQ(camera->aspect(), 0.5f);
  EXPECT_FLOAT_EQ(camera->viewSize().x, 16);
  EXPECT_FLOAT_EQ(camera->viewSize().y, 32);
  camera->halfViewHeight = 8;
  Vec3 corner = camera->ScreenToWorldPoint({0, 0, 0});
  EXPECT_FLOAT_EQ(corner.x, -4);
  EXPECT_FLOAT_EQ(corner.y, 8);
}

TEST_F(RenderTest, CameraPositionAndScreenDepth) {
  camera->transform().SetPosition({3, -5, -10});
  Vec3 w = camera->ScreenToWorldPoint({270, 540, 10});
  EXPECT_FLOAT_EQ(w.x, 3);
  EXPECT_FLOAT_EQ(w.y, -5);
  EXPECT_FLOAT_EQ(w.z, 0);  // 10 in front of the camera
  EXPECT_FLOAT_EQ(camera->WorldToScreenPoint({3, -5, 2}).z, 12);
}

TEST_F(RenderTest, LetterboxBarsAreOutsideThePicture) {
  // A wide 1000 x 1080 window: the 540 x 1080 picture sits between bars of 230 pixels.
  Input::SetViewport(Viewport::Letterbox({1000, 1080}));
  Vec3 left = camera->ScreenToWorldPoint({230, 0, 0});
  EXPECT_NEAR(left.x, -8, 1e-4f);
  EXPECT_NEAR(left.y, 16, 1e-4f);
  Vec3 centre = camera->ScreenToWorldPoint({500, 540, 0});
  EXPECT_NEAR(centre.x, 0, 1e-4f);
  Vec3 bar = camera->ScreenToWorldPoint({0, 540, 0});
  EXPECT_LT(bar.x, -8);
  EXPECT_NEAR(camera->WorldToScreenPoint({8, -16, 0}).x, 770, 1e-3f);
}

TEST_F(RenderTest, LargerWindowWithTheSameAspectScales) {
  // The picture drawn at 1080 x 2160 window pixels from a 540 x 1080 frame.
  Input::SetViewport(Viewport::Letterbox({1080, 2160}));
  Vec3 w = camera->ScreenToWorldPoint({1080, 2160, 0});
  EXPECT_NEAR(w.x, 8, 1e-4f);
  EXPECT_NEAR(w.y, -16, 1e-4f);
}

TEST_F(RenderTest, SceneCameraPrefersTheTaggedOne) {
  GameObject* other = engine.CreateObject("Side Camera");
  other->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), camera);
  camera->gameObject().SetShown(false);
  EXPECT_EQ(Camera::main(), other->GetComponent<Camera>());
  other->GetComponent<Camera>()->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderTest, TurnedCameraTurnsTheMapping) {
  camera->transform().SetRotation(Quat::FromZ(90));
  // The view's up is world -x: the top centre of the picture shows world (-16, 0).
  Vec3 top = camera->ScreenToWorldPoint({270, 0, 0});
  EXPECT_NEAR(top.x, -16, 1e-3f);
  EXPECT_NEAR(top.y, 0, 1e-3f);
  Vec3 back = camera->WorldToScreenPoint(top);
  EXPECT_NEAR(back.x, 270, 1e-3f);
  EXPECT_NEAR(back.y, 0, 1e-3f);
}

} // namespace
} // namespace tf::test
