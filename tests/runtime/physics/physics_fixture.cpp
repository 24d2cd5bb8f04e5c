/*
 * Builds the scenes of the physics tests and records the callbacks they cause. Object places a
 * named object and gives it a ContactLog; Body goes through Object and adds a Rigidbody, while Box
 * and Circle put colliders on an object made before.
 */
#include "physics_fixture.h"

#include <fmt/format.h>

#include "runtime/core/game_object.h"

namespace tf::test {

TF_REGISTER_COMPONENT(ContactLog)

std::vector<std::string>& ContactLog::Lines() {
  // One list serves every ContactLog and outlives a single test, so PhysicsTest clears it in its
  // constructor.
  static std::vector<std::string> lines;
  return lines;
}

void ContactLog::Write(const char* kind, const Collider& other) {
  Lines().push_back(fmt::format("{} {} {}", gameObject().name(), kind, other.gameObject().name()));
}

GameObject* PhysicsTest::Object(std::string name, Vec2 at, Transform* parent) {
  GameObject* o = engine.CreateObject(std::move(name), parent);
  o->transform().SetPosition({at.x, at.y, 0});
  o->AddComponent<ContactLog>();
  return o;
}

GameObject* PhysicsTest::Body(std::string name, Vec2 at, RigidbodyType type) {
  GameObject* o = Object(std::move(name), at);
  o->AddComponent<Rigidbody>()->bodyType = type;
  return o;
}

BoxCollider* PhysicsTest::Box(GameObject* o, Vec2 size, bool trigger) {
  auto* c = o->AddComponent<BoxCollider>();
  c->size = size;
  c->isTrigger = trigger;
  return c;
}

CircleCollider* PhysicsTest::Circle(GameObject* o, float radius, bool trigger) {
  auto* c = o->AddComponent<CircleCollider>();
  c->radius = radius;
  c->isTrigger = trigger;
  return c;
}

} // namespace tf::test
