// Procedural meshes: the grid builder, drawing through a material, and broken meshes refused.
#include "render_fixture.h"
#include "runtime/render/mesh.h"

namespace tf::test {
namespace {

// The last two arguments count vertices per side, not cells. 11 x 11 gives 121 vertices and 10 x
// 10 cells, and two triangles of three indices per cell make 600 indices. The mesh is centred on
// its origin, so a width of 10 runs from -5 to 5, and uv runs from 0 to 1 in the same vertex
// order.
TEST(MeshGrid, HasTheVerticesTrianglesAndCoordinatesOfItsSize) {
  auto mesh = MakeGridMesh(10, 10, 11, 11);
  EXPECT_EQ(mesh->vertices.size(), 121u);
  EXPECT_EQ(mesh->triangles.size(), 600u);
  EXPECT_EQ(mesh->uv.front(), Vec2(0, 0));
  EXPECT_EQ(mesh->uv.back(), Vec2(1, 1));
  EXPECT_EQ(mesh->vertices.front(), Vec3(-5, -5, 0));
  EXPECT_EQ(mesh->vertices.back(), Vec3(5, 5, 0));
  EXPECT_TRUE(mesh->Problem().empty());
}

// The corners run counter-clockwise in the xy plane, so the cross product of the two edges, (1, 0,
// 0) x (0, 1, 0), points to +z. Swapping two indices would turn the sign.
TEST(MeshNormals, FollowTheSurface) {
  Mesh m;
  m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  m.triangles = {0, 1, 2};
  m.RecalculateNormals();
  ASSERT_EQ(m.normals.size(), 3u);
  EXPECT_NEAR(m.normals[0].z, 1, 1e-6f);
}

// One fault per mesh. The expected text is only a part of what Problem() returns, so the rest of
// the wording may change freely.
struct BrokenCase {
  const char* what;
  std::vector<int> triangles;
  size_t uvCount;
  const char* expected;
};

class BrokenMesh : public ::testing::TestWithParam<BrokenCase> {};

// Each case has three vertices, so valid indices are 0 to 2 and a full uv list would hold 3
// entries.
TEST_P(BrokenMesh, IsDescribed) {
  Mesh m;
  m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  m.triangles = GetParam().triangles;
  m.uv.resize(GetParam().uvCount);
  EXPECT_NE(m.Problem().find(GetParam().expected), std::string::npos) << GetParam().what << ": " << m.Problem();
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenMesh,
                         ::testing::Values(BrokenCase{"index past the end", {0, 1, 3}, 0, "outside the 3 vertices"},
                                           BrokenCase{"negative index", {0, -1, 2}, 0, "outside"},
                                           BrokenCase{"not whole triangles", {0, 1}, 0, "multiple of 3"},
                                           BrokenCase{"uv count", {0, 1, 2}, 2, "2 texture coordinates"}));

class MeshDraw : public RenderTest {
protected:
  // A grid of 2 x 2 vertices is a single cell: two triangles, 2 units wide, centred on the object.
  // The name "quad" matters, because the broken mesh test looks for it in the log.
  GameObject* Quad(Color color) {
    GameObject* o = engine.CreateObject("quad");
    o->AddComponent<MeshShape>()->sharedMesh = MakeGridMesh(2, 2, 2, 2);
    auto* r = o->AddComponent<MeshDrawer>();
    r->sharedMaterial = std::make_shared<const Material>(Material{"flat", color, nullptr, false, false});
    return o;
  }
};

TEST_F(MeshDraw, AQuadCoversItsWorldRectangle) {
  GameObject* q = Quad(Color(0, 1, 0, 1));
  q->transform().SetPosition({2, 0, 0});
  Step();
  // 2 x 2 units centred on (2, 0): pixels x 303.75..371.25, y 506.25..573.75.
  EXPECT_TRUE(Near(PixelAt(337, 540), Color(0, 1, 0, 1)));
  // The probes inside sit one or two pixels from opposite corners and those outside two or three
  // pixels past an edge, so a small error in placement or size shows.
  EXPECT_TRUE(Near(PixelAt(305, 508), Color(0, 1, 0, 1)));
  EXPECT_TRUE(Near(PixelAt(370, 572), Color(0, 1, 0, 1)));
  EXPECT_TRUE(Near(PixelAt(301, 540), Color::Black()));
  EXPECT_TRUE(Near(PixelAt(373, 540), Color::Black()));
  EXPECT_TRUE(Near(PixelAt(337, 504), Color::Black()));
  EXPECT_EQ(renderer->stats().triangles, 2);
}

TEST_F(MeshDraw, MovedVerticesAreDrawnWhereTheyAreNow) {
  GameObject* q = Quad(Color(1, 0, 0, 1));
  Step();
  EXPECT_TRUE(Near(PixelAt(270, 540), Color(1, 0, 0, 1)));
  auto& mesh = *q->GetComponent<MeshShape>()->sharedMesh;
  // The vertices are changed in place and nothing is told of it, so a copy kept from the first
  // frame would still paint the old centre. The quad now spans x 4 to 6, pixels 405 to 472.5, and
  // the probe lands at 270 + 168 = 438.
  for (Vec3& v : mesh.vertices) v.x += 5;
  Step();
  EXPECT_TRUE(Near(PixelAt(270, 540), Color::Black()));
  EXPECT_TRUE(Near(PixelAt(270 + int(5 * 33.75f), 540), Color(1, 0, 0, 1)));
}

TEST_F(MeshDraw, TextureRepeatsAcrossUvBeyondOne) {
  GameObject* q = Quad(Color::White());
  std::vector<Color> checker = {Color(1, 0, 0, 1), Color(0, 0, 1, 1), Color(0, 0, 1, 1), Color(1, 0, 0, 1)};
  auto tex = SpriteImage::FromColors("checker", 2, 2, checker);
  q->GetComponent<MeshDrawer>()->sharedMaterial = std::make_shared<const Material>(Material{"tex", Color::White(), tex, false, false});
  // uv now runs from 0 to 2, which only gives a second repeat if coordinates past 1 wrap instead
  // of sticking to the edge texel.
  for (Vec2& uv : q->GetComponent<MeshShape>()->sharedMesh->uv) uv = uv * 2;
  Step();
  // Two repeats across 2 units: each checker cell is half a unit (about 17 pixels).
  Color a = PixelAt(270 - 25, 540 - 25), b = PixelAt(270 - 8, 540 - 25);
  // The quad starts at pixel 236.25 and a cell is 16.875 wide, so x 245 is in the first cell, 262
  // in the second and 279 in the third, which repeats the first.
  EXPECT_FALSE(Near(a, b));
  EXPECT_TRUE(Near(a, PixelAt(270 + 9, 540 - 25)));
}

TEST_F(MeshDraw, ABrokenMeshIsLoggedOnceAndNotDrawn) {
  GameObject* q = Quad(Color::White());
  // Index 99 is far past the four vertices and also leaves seven indices, not a multiple of 3. The
  // first two triangles are still sound, yet the black centre shows that the whole mesh is
  // skipped.
  q->GetComponent<MeshShape>()->sharedMesh->triangles.push_back(99);
  Step(3);
  int reports = 0;
  // Three frames meet the same fault, so a report per frame would count 3.
  for (const auto& e : errors) reports += e.find("'quad'") != std::string::npos;
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(Near(PixelAt(270, 540), Color::Black()));
}

TEST_F(MeshDraw, LitMaterialShadesByTheNormals) {
  GameObject* q = Quad(Color::White());
  // The fields after the colour keep their defaults here, unlike in Quad(), which sets them for a
  // flat material.
  q->GetComponent<MeshDrawer>()->sharedMaterial = std::make_shared<const Material>(Material{"lit", Color::White()});
  Step();
  Color facing = PixelAt(270, 540);
  // Only the normals change between the two frames, so any difference in brightness comes from the
  // shading. The material is white, so one channel is enough to compare.
  for (Vec3& n : q->GetComponent<MeshShape>()->sharedMesh->normals) n = {1, 0, 0};
  Step();
  Color edgeOn = PixelAt(270, 540);
  EXPECT_GT(facing.r, edgeOn.r);
}

} // namespace
} // namespace tf::test
