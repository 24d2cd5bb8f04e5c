// Colliders and bodies set up from data files, through the data layer's template loading.
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>

#include "physics_fixture.h"
#include "runtime/core/game_object.h"
#include "runtime/data/library.h"
#include "support/scratch_dir.h"

namespace tf::test {
namespace {

// Adds a scratch folder of template files to the physics fixture. A test writes its files first
// and then calls Load, which collects what is wrong with them in problems.
class PhysicsDataTest : public PhysicsTest {
protected:
  // The folder has to exist before Write is called: an ofstream creates a file but not its
  // directory.
  PhysicsDataTest() { std::filesystem::create_directories(dir / "templates"); }
  // The stream is a temporary, so the file is flushed and closed at the end of the statement and
  // is complete when Load reads it.
  void Write(const std::string& name, const std::string& json) { std::ofstream(dir / "templates" / (name + ".json")) << json; }
  std::unique_ptr<Library> Load() { return Library::Load(dir.path(), problems); }

  ScratchDir dir{"treadfire-physics-data"};
  DataProblems problems;
};

TEST_F(PhysicsDataTest, TemplatesSetEveryColliderAndBodyField) {
  Write("bullet", R"({"tag": "Bullet", "components": {
      "Rigidbody": {"bodyType": "Kinematic"},
      "CircleCollider": {"isTrigger": true, "radius": 0.15, "offset": [0, 0.1]}}})");
  Write("tank", R"({"components": {
      "Rigidbody": {},
      "CapsuleCollider": {"size": [1.5, 0.8], "direction": "Horizontal"},
      "BoxCollider#bumper": {"size": [2, 0.2], "offset": [0, 1], "isTrigger": true}}})");
  auto library = Load();
  // Stops the test here on a problem, because a refused template is found as null and the lines
  // below dereference the result.
  ASSERT_TRUE(problems.empty()) << problems[0].Line();
  GameObject* bullet = Instantiate(*library->FindTemplate("bullet"), Vec3{0, 3, 0});
  auto* circle = bullet->GetComponent<CircleCollider>();
  EXPECT_TRUE(circle->isTrigger);
  EXPECT_FLOAT_EQ(circle->radius, 0.15f);
  EXPECT_EQ(bullet->GetComponent<Rigidbody>()->bodyType, RigidbodyType::Kinematic);
  // The object's 3 plus the offset of 0.1 minus the radius of 0.15 gives 2.95, so both fields
  // reached the shape.
  EXPECT_NEAR(circle->boundsMin().y, 2.95f, 1e-5f);
  GameObject* tank = Instantiate(*library->FindTemplate("tank"), Vec3{0, 0, 0});
  auto* capsule = tank->GetComponent<CapsuleCollider>();
  EXPECT_EQ(capsule->direction, CapsuleDirection::Horizontal);
  // The file gives the tank an empty Rigidbody, so this checks the default type.
  EXPECT_EQ(tank->GetComponent<Rigidbody>()->bodyType, RigidbodyType::Dynamic);
  // The capsule and the box with the #bumper suffix: both are found through their base type.
  EXPECT_EQ(tank->GetComponents<Collider>().size(), 2u);
}

TEST_F(PhysicsDataTest, AnUnknownDirectionIsRefusedWithItsPlace) {
  Write("tank", R"({"components": {"CapsuleCollider": {"direction": "Sideways"}}})");
  auto library = Load();
  ASSERT_EQ(problems.size(), 1u);
  // The message names the file and the path to the value inside it, and the next check wants an
  // accepted value listed as well.
  EXPECT_THAT(problems[0].Line(), ::testing::HasSubstr("tank.json: /components/CapsuleCollider/direction:"));
  EXPECT_THAT(problems[0].Line(), ::testing::HasSubstr("Horizontal"));
  // The library is still returned when a file is bad; just the template with the problem is left
  // out.
  EXPECT_EQ(library->FindTemplate("tank"), nullptr);
}

} // namespace
} // namespace tf::test
