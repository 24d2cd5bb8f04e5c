#pragma once
// Engine tests of the physics components: one physics step per frame (frames of 0.02 s), and a
// ContactLog component that writes every callback it gets as "<object> <kind> <other object>".
#include <string>
#include <vector>

#include "runtime/core/engine.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/collision.h"
#include "runtime/physics/rigidbody.h"
#include "support/engine_harness.h"

namespace tf::test {

class ContactLog final : public Component {
  TF_COMPONENT(ContactLog)
public:
  static std::vector<std::string>& Lines();
  void OnOverlapBegin(Collider& other) override { Write("enter", other); }
  void OnOverlapStay(Collider& other) override { Write("stay", other); }
  void OnOverlapEnd(Collider& other) override { Write("exit", other); }
  void OnCollisionEnter(const Collision& c) override { Write("collide", *c.collider); }

private:
  void Write(const char* kind, const Collider& other);
};

class PhysicsTest : public EngineTest {
protected:
  using Log = std::vector<std::string>;
  PhysicsTest() { ContactLog::Lines().clear(); }

  /// One frame of 0.02 s: exactly one physics step.
  void Physics(int steps = 1) { Step(steps, 0.02f); }
  /// The callbacks logged since the last call.
  Log Take() {
    Log out = ContactLog::Lines();
    ContactLog::Lines().clear();
    return out;
  }

  GameObject* Object(std::string name, Vec2 at, Transform* parent = nullptr);
  /// An object with a kinematic (or dynamic) body and a ContactLog.
  GameObject* Body(std::string name, Vec2 at, RigidbodyType type = RigidbodyType::Kinematic);
  BoxCollider* Box(GameObject* o, Vec2 size, bool trigger = true);
  CircleCollider* Circle(GameObject* o, float radius, bool trigger = true);
};

} // namespace tf::test
