// Load and clone round trips: a clone of a loaded template equals it, references inside the tree
// point into the copy, references outside it are kept, shared records stay shared.
#include <nlohmann/json.hpp>

#include "clone_support.h"
#include "data_test_support.h"
#include "runtime/data/object_description.h"
#include "runtime/data/templates.h"

namespace tf::test {
namespace {

// The files are written in the constructor so that they exist before a test body asks for a
// template.
class CloneTest : public DataTest {
protected:
  CloneTest() {
    Write("records/wedge.json", R"({"type": "ProbePattern", "fields": {"positions": [[0, 0], [1, 1]], "count": 2}})");
    Write("templates/bullet.json", R"({"tag": "Bullet", "components": {"Probe": {"speed": 10}}})");
    // Paths are resolved from the template's root, even inside a child: the "." in the Turret's
    // Probe means the tank, not the Turret. The same path serves different field types, so
    // "Turret" gives the object in one field and its Probe in another. An entry with "template"
    // points to another template instead of a place in this tree.
    Write("templates/tank.json", R"({
      "tag": "Player",
      "position": [0, -10],
      "components": {
        "Probe": {
          "object": "Turret/Muzzle", "buddy": "Turret", "mount": ".",
          "objects": [".", "Turret", {"template": "bullet"}],
          "pattern": {"target": "Turret", "count": 2},
          "patterns": [{"target": {"template": "bullet"}}],
          "onClick": {"target": "Turret", "component": "Marker", "method": "Ping"},
          "sprite": "tank_hull", "shared": "wedge", "tint": "#556b2f", "curve": [[0, 1], [1, 2]]
        }
      },
      "children": [{
        "name": "Turret", "position": [0, 1], "rotation": 30,
        "components": {"Probe": {"buddy": ".", "object": "Turret"}, "Marker": {"note": "gun", "enabled": false}},
        "children": [{"name": "Muzzle", "active": false, "scale": [2, 2]}]
      }]
    })");
  }
};

TEST_F(CloneTest, TheLoadedTemplateHoldsTheFilesValues) {
  GameObject* tank = Templates::Find("tank");
  ASSERT_NE(tank, nullptr) << Joined(errors);
  auto* probe = tank->GetComponent<Probe>();
  GameObject& turret = tank->transform().GetChild(0)->gameObject();
  GameObject& muzzle = turret.transform().GetChild(0)->gameObject();
  EXPECT_EQ(tank->tag(), "Player");
  // The file gives two numbers: a position takes 0 for z, while the scale checked below takes 1.
  EXPECT_EQ(tank->transform().localPosition(), (Vec3{0, -10, 0}));
  EXPECT_NEAR(turret.transform().localRotation().ZDegrees(), 30, 1e-4);
  EXPECT_EQ(muzzle.transform().localScale(), (Vec3{2, 2, 1}));
  EXPECT_FALSE(muzzle.shown());
  EXPECT_FALSE(turret.GetComponent<Marker>()->enabled());
  EXPECT_EQ(probe->object.Get(), &muzzle);
  EXPECT_EQ(probe->buddy.Get(), turret.GetComponent<Probe>());
  EXPECT_EQ(probe->pattern.target.Get(), &turret);
  // The entry holds the bullet template itself, the same object that Find returns, and not a copy
  // of it.
  EXPECT_EQ(probe->objects[2].Get(), Templates::Find("bullet"));
}

TEST_F(CloneTest, ACloneEqualsItsTemplate) {
  GameObject* tank = Templates::Find("tank");
  ASSERT_NE(tank, nullptr) << Joined(errors);
  GameObject* clone = Instantiate(*tank);
  nlohmann::json original = DescribeWithTreeRefs(*tank);
  // Each tree is labelled from its own root, so matching inner references read the same in both
  // descriptions.
  nlohmann::json copy = DescribeWithTreeRefs(*clone);
  // References inside the tree are written as places in it, so the comparison covers them.
  EXPECT_EQ(original["components"]["Probe"]["object"], "in:./0/0");
  // Child 0 of the root, then its first Probe. The expected texts are spelled out because
  // comparing the two descriptions alone would not show that the references were replaced.
  EXPECT_EQ(original["components"]["Probe"]["buddy"], "in:./0#Probe");
  EXPECT_EQ(original["components"]["Probe"]["pattern"]["target"], "in:./0");
  EXPECT_EQ(copy["name"], "tank(Clone)");
  // The clone's name gains "(Clone)", so it is set back to let the comparison cover everything
  // else.
  copy["name"] = original["name"];
  EXPECT_EQ(copy, original) << copy.dump(1) << "\n" << original.dump(1);
}

TEST_F(CloneTest, InnerReferencesPointIntoTheCloneOuterOnesAreKept) {
  GameObject* tank = Templates::Find("tank");
  ASSERT_NE(tank, nullptr) << Joined(errors);
  GameObject* clone = Instantiate(*tank, Vec3{3, 4, 0});
  auto* probe = clone->GetComponent<Probe>();
  auto* original = tank->GetComponent<Probe>();
  GameObject& turret = clone->transform().GetChild(0)->gameObject();
  GameObject& muzzle = turret.transform().GetChild(0)->gameObject();

  EXPECT_EQ(probe->object.Get(), &muzzle);
  EXPECT_EQ(probe->buddy.Get(), turret.GetComponent<Probe>());
  // The field is a Ref to a Transform, so "." gives the root's transform, here the clone's.
  EXPECT_EQ(probe->mount.Get(), &clone->transform());
  EXPECT_EQ(probe->objects[0].Get(), clone);
  EXPECT_EQ(probe->objects[1].Get(), &turret);
  EXPECT_EQ(probe->pattern.target.Get(), &turret);  // inside a record held by value
  // This reference runs upwards, from the child's Probe to the root's, so it depends on the whole
  // tree being mapped and not just on the parts below the holder.
  EXPECT_EQ(turret.GetComponent<Probe>()->buddy.Get(), probe);

  GameObject* bullet = Templates::Find("bullet");
  // The bullet lies outside the tank's tree, so the clone keeps pointing at the one template, both
  // in the list and inside a record in a list.
  EXPECT_EQ(probe->objects[2].Get(), bullet);
  EXPECT_EQ(probe->patterns[0].target.Get(), bullet);
  // These are shared pointers, so equality means that clone and template hold the very same asset
  // and record.
  EXPECT_EQ(probe->sprite, original->sprite);
  EXPECT_EQ(probe->shared, original->shared);

  // The call is bound to the clone's own Marker.
  probe->onClick.Invoke();
  // The Turret's Marker is disabled in the file, yet the call still reaches it. The template's own
  // Marker must stay at 0, or the call would have been left bound to the original.
  EXPECT_EQ(turret.GetComponent<Marker>()->pings, 1);
  EXPECT_EQ(tank->transform().GetChild(0)->gameObject().GetComponent<Marker>()->pings, 0);
}

TEST_F(CloneTest, ClonesGetOnCreateWithTheTemplatesValuesButTheTemplateNeverAwakens) {
  GameObject* tank = Templates::Find("tank");
  ASSERT_NE(tank, nullptr);
  // The field starts at -1 and OnCreate overwrites it, so -1 shows that OnCreate has not run on
  // the template.
  EXPECT_EQ(tank->GetComponent<Probe>()->countAtCreate, -1);
  GameObject* clone = Instantiate(*tank);
  // The tank file sets no count on the Probe itself, only inside its pattern, so OnCreate sees the
  // default of 3.
  EXPECT_EQ(clone->GetComponent<Probe>()->countAtCreate, 3);
  // The hidden muzzle stays hidden, so it is not awakened.
  EXPECT_FALSE(clone->transform().Find("Turret/Muzzle")->gameObject().visibleInTree());
}

} // namespace
} // namespace tf::test
