// Queries, the world's set-up, and the colliders' data fields.
#include "physics_fixture.h"
#include "runtime/core/component_type.h"
#include "runtime/core/game_object.h"
#include "runtime/physics/physics2d.h"
#include "runtime/physics/physics_world.h"

namespace tf::test {
namespace {

// Gives one name per collider in the order received, so an object with two colliders appears
// twice.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
  std::vector<std::string> out;
  for (const Collider* c : colliders) out.push_back(c->gameObject().name());
  return out;
}

TEST_F(PhysicsTest, OverlapCircleListsEveryColliderInTheDisc) {
  GameObject* boss = Body("boss", {0, 1.5f});
  Box(boss, {1, 1}, false);
  // This circle is centred at (1, 1.5), about 1.8 from the origin, so its edge comes within 1.3
  // and inside the disc of 1.6. The hidden box lies right at the centre and still must not be
  // found.
  Circle(boss, 0.5f)->offset = {1, 0};  // a second collider on the same object
  Circle(Object("mine", {-1, 0}), 0.3f);
  Box(Object("far", {10, 0}), {1, 1});
  GameObject* hidden = Object("hidden", {0, 0});
  Box(hidden, {1, 1});
  hidden->SetShown(false);
  Physics();
  std::vector<std::string> names = Names(Physics2D::OverlapCircle({0, 0}, 1.6f));
  // Sorted so that the check does not depend on the order in which the query lists colliders.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"boss", "boss", "mine"}));
  EXPECT_TRUE(Physics2D::OverlapCircle({0, -5}, 1).empty());
}

TEST_F(PhysicsTest, RaycastFindsTheFirstColliderHit) {
  Box(Body("near", {0.2f, 3}), {1, 1});
  Box(Body("far", {0, 6}), {4, 1}, false);
  // No step has run yet: colliders can be queried as soon as they are added. The near box is a
  // trigger and still stops the ray, at its lower edge y = 2.5.
  RaycastHit hit = Physics2D::Raycast({0, 0}, {0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject().name(), "near");
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
  EXPECT_NEAR(hit.point.y, 2.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.y, -1, 1e-5f);
  EXPECT_EQ(hit.transform(), &hit.collider->transform());
  // The start at y = 4 is past the near box, which ends at 3.5. A direction of length 2 works too,
  // but one of zero length, tried last, hits nothing.
  EXPECT_EQ(Physics2D::Raycast({0, 4}, {0, 2}).collider->gameObject().name(), "far");
  EXPECT_EQ(Physics2D::Raycast({0, 3}, {0, 1}).distance, 0) << "a ray starting inside hits at once";
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, -1}));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}));
}

TEST_F(PhysicsTest, ColliderGeometryFollowsItsFields) {
  GameObject* tank = Body("tank", {1, 1});
  auto* capsule = tank->AddComponent<CapsuleCollider>();
  capsule->size = {1, 3};
  Physics();
  // The upper round end is centred at (1, 2) with radius 0.5. The first point is 0.4 away from
  // that centre, the second about 0.6, though it would lie inside a box of the same size.
  EXPECT_TRUE(capsule->OverlapPoint({1, 2.4f}));
  EXPECT_FALSE(capsule->OverlapPoint({1.45f, 2.4f})) << "outside the round end";
  capsule->size = {3, 1};
  capsule->direction = CapsuleDirection::Horizontal;
  capsule->offset = {0, 1};
  // The step applies the changed fields. The centre is now (1, 2), so the capsule covers x from
  // -0.5 to 2.5 and y from 1.5 to 2.5.
  Physics();
  EXPECT_NEAR(capsule->boundsMin().x, -0.5f, 1e-5f);
  EXPECT_NEAR(capsule->boundsMax().y, 2.5f, 1e-5f);
}

TEST(PhysicsWorldSetUp, TheWorldIsMadeOnFirstUse) {
  Engine engine;
  EXPECT_EQ(engine.Get<PhysicsWorld>(), nullptr);
  // Adding a collider is what creates the world. Install then returns that same world instead of
  // making a second one.
  engine.CreateObject("box")->AddComponent<BoxCollider>();
  PhysicsWorld* world = engine.Get<PhysicsWorld>();
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(&PhysicsWorld::Install(engine), world);
  EXPECT_EQ(world->colliderCount(), 1u);
}

TEST(PhysicsFields, DataFilesSeeEverySetting) {
  struct Expected {
    const char* type;
    std::vector<const char*> fields;
  };
  // Names and their order must both match the registered fields, so adding, renaming or moving a
  // field means changing this table.
  const Expected table[] = {
      {"BoxCollider", {"isTrigger", "offset", "size"}},
      {"CircleCollider", {"isTrigger", "offset", "radius"}},
      {"CapsuleCollider", {"isTrigger", "offset", "size", "direction"}},
      {"Rigidbody", {"bodyType"}},
  };
  for (const Expected& e : table) {
    const ComponentType* type = ComponentRegistry::Find(e.type);
    ASSERT_NE(type, nullptr) << e.type;
    // Stops the test on a different count, so the loop below cannot index past the end of the
    // registered fields.
    ASSERT_EQ(type->fields.size(), e.fields.size()) << e.type;
    for (size_t i = 0; i < e.fields.size(); ++i) EXPECT_EQ(type->fields[i].name, e.fields[i]) << e.type;
  }
  EXPECT_EQ(EnumName(CapsuleDirection::Horizontal), "Horizontal");
  EXPECT_EQ(EnumFromName<RigidbodyType>("Kinematic"), RigidbodyType::Kinematic);
}

TEST_F(PhysicsTest, AClonedTemplateKeepsItsColliderSettings) {
  GameObject* bullet = engine.CreateTemplate("bullet");
  bullet->AddComponent<Rigidbody>()->bodyType = RigidbodyType::Kinematic;
  auto* circle = bullet->AddComponent<CircleCollider>();
  circle->radius = 0.15f;
  circle->isTrigger = true;
  GameObject* copy = Instantiate(*bullet, Vec3{0, 3, 0});
  auto* copied = copy->GetComponent<CircleCollider>();
  EXPECT_EQ(copied->radius, 0.15f);
  EXPECT_TRUE(copied->isTrigger);
  EXPECT_EQ(copy->GetComponent<Rigidbody>()->bodyType, RigidbodyType::Kinematic);
  // No step has run since the cloning, so the bounds come from the copy's starting position: 3 -
  // 0.15 = 2.85.
  EXPECT_NEAR(copied->boundsMin().y, 2.85f, 1e-5f) << "registered where it was cloned";
}

} // namespace
} // namespace tf::test
