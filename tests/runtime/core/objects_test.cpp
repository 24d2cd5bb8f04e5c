// Handles, hierarchy, finding components, cloning and destruction.
#include "runtime/core/time.h"
#include "support/engine_harness.h"

namespace tf::test {
namespace {

class Target : public Component {
  TF_COMPONENT(Target)
public:
  // Cloning copies what is listed here and fixes up the references among it; a member left out
  // keeps its default in the copy.
  template <class F> static void Fields(F& f) {
    f.Field("hp", &Target::hp);
    f.Field("buddy", &Target::buddy);
    f.Field("outside", &Target::outside);
    f.Field("many", &Target::many);
  }
  int hp = 5;
  Ref<Target> buddy;
  Ref<GameObject> outside;
  std::vector<Ref<Transform>> many;
  // Kept out of Fields on purpose, so the clone test can tell a declared member from an undeclared
  // one.
  int notDeclared = 0;
};
TF_REGISTER_COMPONENT(Target)

class Marker : public Component {
  TF_COMPONENT(Marker)
};
TF_REGISTER_COMPONENT(Marker)

class Veteran : public Target {
  TF_COMPONENT(Veteran)
};
TF_REGISTER_COMPONENT(Veteran)

using ObjectsTest = EngineTest;

TEST_F(ObjectsTest, HandleTurnsNullAfterEndOfFrameDestructionAndSlotReuse) {
  GameObject* o = engine.CreateObject("o");
  Target* t = o->AddComponent<Target>();
  Ref<GameObject> ro = o;
  Ref<Target> rt = t;
  Destroy(o);
  EXPECT_TRUE(ro);  // still there until the frame ends
  // From here on o and t dangle; only the Refs may still be asked.
  Step();
  EXPECT_FALSE(ro);
  EXPECT_FALSE(rt);
  // New objects may reuse the slots; old handles stay null.
  for (int i = 0; i < 10; ++i) engine.CreateObject("n")->AddComponent<Target>();
  EXPECT_FALSE(ro);
  EXPECT_FALSE(rt);
}

TEST_F(ObjectsTest, DestroyingAComponentKeepsTheObject) {
  GameObject* o = engine.CreateObject("o");
  Target* t = o->AddComponent<Target>();
  Ref<Target> rt = t;
  // Removes this one component at the end of the frame. The object stays valid, so o may still be
  // used after the step.
  Destroy(t);
  Step();
  EXPECT_FALSE(rt);
  EXPECT_EQ(o->GetComponent<Target>(), nullptr);
}

TEST_F(ObjectsTest, DelayedDestroyUsesScaledTime) {
  Ref<GameObject> o = engine.CreateObject("o");
  Destroy(o.Get(), 0.5f);
  // 0.4 s of the 0.5 s delay have passed. The second at time scale 0 adds nothing, and the last
  // 0.2 s bring the total to 0.6 s, past the delay.
  StepSeconds(0.4f);
  EXPECT_TRUE(o);
  Time::SetTimeScale(0);
  StepSeconds(1.0f);
  EXPECT_TRUE(o);
  Time::SetTimeScale(1);
  StepSeconds(0.2f);
  EXPECT_FALSE(o);
}

TEST_F(ObjectsTest, WorldTransformsThroughParents) {
  GameObject* parent = engine.CreateObject("parent");
  parent->transform().SetLocalPosition({10, 0, 0});
  parent->transform().SetLocalRotation(Quat::FromZ(90));
  parent->transform().SetLocalScale({2, 2, 1});
  GameObject* child = engine.CreateObject("child", &parent->transform());
  child->transform().SetLocalPosition({1, 0, 0});
  // Scale comes first, then rotation, then translation: (1, 0, 0) doubles to (2, 0, 0), turns by
  // 90 degrees to (0, 2, 0) and moves by (10, 0, 0) to (10, 2, 0).
  Vec3 p = child->transform().position();
  EXPECT_NEAR(p.x, 10, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
  EXPECT_NEAR(child->transform().zAngle(), 90, 1e-4);
  // The local up (0, 1, 0) turned by 90 degrees about Z points along -x.
  Vec3 up = child->transform().up();
  EXPECT_NEAR(up.x, -1, 1e-5);
  // (10, 2, 0) is the child's own world position, so in its local space it has to be the origin.
  Vec3 back = child->transform().InverseTransformPoint({10, 2, 0});
  EXPECT_NEAR(back.x, 0, 1e-5);
  EXPECT_NEAR(back.y, 0, 1e-5);
  // Re-parenting keeps the world position by default.
  child->transform().SetParent(nullptr);
  EXPECT_NEAR(child->transform().position().y, 2, 1e-5);
  // Without a parent the local scale has to take over the factor 2 that the parent supplied, or
  // the child would shrink in the world.
  EXPECT_NEAR(child->transform().localScale().x, 2, 1e-5);
  // An object that loses its parent joins the scene's roots at the end of the list.
  EXPECT_EQ(engine.activeScene().roots().back(), child);
}

TEST_F(ObjectsTest, FindComponentsInParentsChildrenAndScene) {
  GameObject* root = engine.CreateObject("root");
  GameObject* a = engine.CreateObject("a", &root->transform());
  GameObject* a1 = engine.CreateObject("a1", &a->transform());
  GameObject* b = engine.CreateObject("b", &root->transform());
  Marker* ma1 = a1->AddComponent<Marker>();
  Marker* mb = b->AddComponent<Marker>();
  // Added last but expected first in the lists below: the order follows the tree and not the time
  // of creation.
  Marker* mroot = root->AddComponent<Marker>();
  // The search upwards starts at the object itself, so a1 finds its own marker and not the one on
  // root.
  EXPECT_EQ(a1->GetComponentInParent<Marker>(), ma1);
  EXPECT_EQ(a->GetComponentInParent<Marker>(), mroot);
  EXPECT_EQ(root->FindInTree<Marker>(), mroot);
  EXPECT_EQ(a->FindInTree<Marker>(), ma1);
  // Depth-first in sibling order: root, a, a1, b.
  EXPECT_EQ(root->FindAllInTree<Marker>(), (std::vector<Marker*>{mroot, ma1, mb}));
  // Hides a1 along with a, although a1's own flag is untouched; searches skip both unless called
  // with true.
  a->SetShown(false);
  EXPECT_EQ(root->FindAllInTree<Marker>(), (std::vector<Marker*>{mroot, mb}));
  EXPECT_EQ(root->FindAllInTree<Marker>(true), (std::vector<Marker*>{mroot, ma1, mb}));
  EXPECT_EQ(engine.FindAll<Marker>(), (std::vector<Marker*>{mroot, mb}));
  EXPECT_EQ(engine.FindAll<Marker>(true).size(), 3u);
  // The path is relative to root, whose own name is left out, and gives null when a part of it is
  // not found.
  EXPECT_EQ(root->transform().Find("a/a1"), &a1->transform());
  EXPECT_EQ(root->transform().Find("a/zz"), nullptr);
}

// Component lookups remember, per dynamic type, whether a cast can succeed: the answer for one type
// must never leak to another, whichever is asked first.
TEST_F(ObjectsTest, ComponentLookupsByBaseAndDerivedTypeInEitherOrder) {
  GameObject* plain = engine.CreateObject("plain");
  Target* target = plain->AddComponent<Target>();
  plain->AddComponent<Marker>();
  GameObject* mixed = engine.CreateObject("mixed");
  Marker* marker = mixed->AddComponent<Marker>();
  // Added before the plain Target, so GetComponents<Target> has to list the Veteran first.
  Veteran* veteran = mixed->AddComponent<Veteran>();
  Target* second = mixed->AddComponent<Target>();
  // The first round asks each question while nothing is remembered for it, the second gets the
  // remembered answers; both must agree.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(plain->GetComponent<Veteran>(), nullptr);  // a Target is no Veteran...
    EXPECT_EQ(mixed->GetComponent<Veteran>(), veteran);  // ...though a Veteran is a Target
    EXPECT_EQ(plain->GetComponent<Target>(), target);
    EXPECT_EQ(mixed->GetComponents<Target>(), (std::vector<Target*>{veteran, second}));
    EXPECT_EQ(mixed->GetComponent<Marker>(), marker);
    // Marker, Veteran and Target, with the Transform as the fourth.
    EXPECT_EQ(mixed->GetComponents<Component>().size(), 4u);  // the Transform too
  }
}

// FindAll answers from the engine's lists by type, not from a walk of the trees; it must give what
// a walk gives, in the same order, through creation under parents, re-parenting, reordered
// siblings, hiding, persistent roots and destruction (a destroyed root hides its tree until the
// frame ends, unless inactive ones are asked for).
TEST_F(ObjectsTest, FindAllGivesWhatAWalkOfTheTreesGivesInTheSameOrder) {
  // The reference answer: the roots of the active scene, then the persistent ones, each tree depth
  // first. A root being destroyed is left out unless inactive objects are asked for, which is the
  // rule FindAll has to match.
  auto walk = [&](bool includeInactive) {
    std::vector<Marker*> out;
    for (const Scene* s : {&engine.activeScene(), &engine.persistentScene()})
      for (GameObject* root : s->roots())
        if (!root->IsBeingDestroyed() || includeInactive)
          for (Marker* m : root->FindAllInTree<Marker>(includeInactive)) out.push_back(m);
    return out;
  };
  std::vector<Ref<GameObject>> objects;
  uint32_t seed = 12345;
  // A linear congruential generator with a fixed seed, so every run makes the same moves and a
  // failing step can be repeated. The low bits of such a generator repeat after short periods,
  // hence the shift. The argument must not be 0, because it is the divisor.
  auto next = [&seed](uint32_t below) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % below;
  };
  engine.CreateTemplate("template")->AddComponent<Marker>();  // never found
  for (int step = 0; step < 400; ++step) {
    const uint32_t what = next(10);
    // The test for an empty list comes first, since next(0) would divide by zero.
    GameObject* some = objects.empty() ? nullptr : objects[next(uint32_t(objects.size()))].Get();
    // Four values in ten create an object: 0 and 2 make a root, 1 and 3 a child of some. An empty
    // list also leads here whatever the number, so the branches below can rely on some.
    if (what < 4 || !some) {
      GameObject* o = engine.CreateObject("o", what % 2 && some ? &some->transform() : nullptr);
      o->AddComponent<Marker>();
      if (what == 3) o->AddComponent<Marker>();  // two on one object: in the order they were added
      objects.emplace_back(o);
    } else if (what == 4) {
      // May be some itself or one of its descendants, so the refusal of a cycle gets exercised as
      // well.
      GameObject* to = objects[next(uint32_t(objects.size()))].Get();
      some->transform().SetParent(next(3) == 0 ? nullptr : &to->transform());  // refused inside itself
    } else if (what == 5) {
      // Indexes run from 0 to 3 however many siblings there are, so one past the last sibling
      // occurs too.
      some->transform().SetSiblingIndex(int(next(4)));
    } else if (what == 6) {
      some->SetShown(!some->shown());
    } else if (what == 7 && !some->transform().parent()) {
      engine.MarkPersistent(*some);
    } else if (what == 8) {
      // The object stays in objects until the next frame, so later steps may still move, hide or
      // destroy it again while it waits.
      Destroy(some);
    } else {
      // Reached by 9, and also by 7 when the object has a parent, since only roots are marked
      // persistent.
      engine.Frame(1.0f / 60.0f);  // destruction happens
      // Handles that turned null are dropped, so that later picks name living objects.
      std::erase_if(objects, [](const Ref<GameObject>& o) { return !o; });
    }
    // Compared after every single step, so the number in the message names the move that broke the
    // match and not a later one.
    ASSERT_EQ(engine.FindAll<Marker>(), walk(false)) << "after step " << step;
    ASSERT_EQ(engine.FindAll<Marker>(true), walk(true)) << "after step " << step;
  }
  EXPECT_EQ(engine.FindFirst<Marker>(), walk(false).empty() ? nullptr : walk(false).front());
}

// The frame passes call a component only in the phases its class overrides; a subclass that does
// not declare itself (it inherits its base's type record) is still called in its own overrides.
class UpdatesOnly : public Component {
  TF_COMPONENT(UpdatesOnly)
public:
  void Update() override { ++updates; }
  int updates = 0;
};
TF_REGISTER_COMPONENT(UpdatesOnly)

class LateToo final : public UpdatesOnly {
public:
  // Has no TF_COMPONENT of its own, so its type record is that of UpdatesOnly, which knows of no
  // LateUpdate. Phases chosen from that record alone would skip this override.
  void LateUpdate() override { ++lateUpdates; }
  int lateUpdates = 0;
};

TEST_F(ObjectsTest, FramePassesCallEachPhaseAClassOverrides) {
  auto* plain = Spawn<UpdatesOnly>();
  auto* undeclared = Spawn<LateToo>();
  Step(3);
  EXPECT_EQ(plain->updates, 3);
  EXPECT_EQ(undeclared->updates, 3);
  EXPECT_EQ(undeclared->lateUpdates, 3);
}

// World values are kept between calls; every change up the chain shows at once: a parent moved, a
// field written directly (as data loading and cloning write them), a new parent.
TEST_F(ObjectsTest, WorldValuesFollowEveryChangeUpTheChain) {
  GameObject* top = engine.CreateObject("top");
  GameObject* middle = engine.CreateObject("middle", &top->transform());
  GameObject* leaf = engine.CreateObject("leaf", &middle->transform());
  leaf->transform().SetLocalPosition({1, 0, 0});
  // This read matters: it makes the world values be worked out and kept, so the move of top that
  // follows has something outdated to replace.
  EXPECT_NEAR(leaf->transform().position().x, 1, 1e-6);
  top->transform().SetLocalPosition({5, 0, 0});
  EXPECT_NEAR(leaf->transform().position().x, 6, 1e-6);
  // Writing through the field's address goes past SetLocalRotation, so no setter gets a chance to
  // mark the kept values as old.
  const FieldInfo* field = middle->transform().Type().FindField("localRotation");
  ASSERT_NE(field, nullptr);
  *static_cast<Quat*>(field->address(middle->transform())) = Quat::FromZ(90);
  // Middle now turns the leaf's offset (1, 0, 0) into (0, 1, 0); with top at (5, 0, 0) that gives
  // (5, 1, 0).
  EXPECT_NEAR(leaf->transform().position().x, 5, 1e-5);
  EXPECT_NEAR(leaf->transform().position().y, 1, 1e-5);
  EXPECT_NEAR(leaf->transform().zAngle(), 90, 1e-4);
  middle->transform().SetLocalScale({3, 3, 1});
  EXPECT_NEAR(leaf->transform().lossyScale().x, 3, 1e-6);
  GameObject* other = engine.CreateObject("other");
  other->transform().SetLocalPosition({0, -10, 0});
  // With false the local values stay and the world ones change: (1, 0, 0) under (0, -10, 0) gives
  // (1, -10, 0), and the scale of 3 from middle is gone.
  leaf->transform().SetParent(&other->transform(), false);
  EXPECT_NEAR(leaf->transform().position().x, 1, 1e-5);
  EXPECT_NEAR(leaf->transform().position().y, -10, 1e-5);
  EXPECT_NEAR(leaf->transform().lossyScale().x, 1, 1e-6);
}

TEST_F(ObjectsTest, CloneRemapsInnerReferencesAndKeepsOuterOnes) {
  GameObject* outsider = engine.CreateObject("outsider");
  GameObject* original = engine.CreateTemplate("enemy");
  GameObject* turret = engine.CreateTemplate("turret", &original->transform());
  Target* body = original->AddComponent<Target>();
  Target* gun = turret->AddComponent<Target>();
  body->hp = 42;
  // Body and gun point at each other inside the tree that is cloned, while outside and many[1]
  // point out of it; the first kind must be redirected to the copies and the second left alone.
  body->buddy = gun;
  body->outside = outsider;
  body->many = {&turret->transform(), &outsider->transform()};
  body->notDeclared = 7;
  gun->buddy = body;

  // Cloning by a component copies the whole object with its children and returns the copy's
  // matching component.
  Target* copy = Instantiate(*body, Vec3{3, 4, 0}, Quat::FromZ(30));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, body);
  EXPECT_EQ(copy->gameObject().name(), "enemy(Clone)");
  EXPECT_EQ(copy->hp, 42);
  EXPECT_EQ(copy->notDeclared, 0) << "only declared fields are copied";
  // Reached through the hierarchy and not through buddy, so the checks on buddy below compare with
  // something independent.
  Target* copiedGun = copy->gameObject().transform().GetChild(0)->gameObject().GetComponent<Target>();
  EXPECT_EQ(copy->buddy.Get(), copiedGun);
  EXPECT_EQ(copiedGun->buddy.Get(), copy);
  EXPECT_EQ(copy->outside.Get(), outsider);
  EXPECT_EQ(copy->many[0].Get(), &copiedGun->transform());
  EXPECT_EQ(copy->many[1].Get(), &outsider->transform());
  EXPECT_NEAR(copy->transform().position().x, 3, 1e-6);
  EXPECT_NEAR(copy->transform().zAngle(), 30, 1e-4);
  // Templates are never live; clones are.
  EXPECT_FALSE(original->visibleInTree());
  EXPECT_TRUE(copy->gameObject().visibleInTree());
}

TEST_F(ObjectsTest, CloneUnderParentKeepsLocalValues) {
  GameObject* parent = engine.CreateObject("parent");
  parent->transform().SetLocalPosition({5, 5, 0});
  GameObject* original = engine.CreateTemplate("t");
  original->transform().SetLocalPosition({1, 0, 0});
  GameObject* copy = Instantiate(*original, &parent->transform());
  EXPECT_EQ(copy->transform().parent(), &parent->transform());
  // The local (1, 0, 0) under a parent at (5, 5, 0) gives x = 6; keeping the template's world
  // position would have given 1.
  EXPECT_NEAR(copy->transform().position().x, 6, 1e-6);
}

TEST_F(ObjectsTest, PersistentObjectsSurviveSceneLoads) {
  GameObject* keeper = engine.CreateObject("keeper");
  MarkPersistent(*keeper);
  // Refs, because the load destroys local and a plain pointer could not be asked about it
  // afterwards.
  Ref<GameObject> local = engine.CreateObject("local");
  Ref<GameObject> kept = keeper;
  // Only asks for the load. The return value tells whether the scene is known, and the switch
  // happens in the Step below.
  ASSERT_TRUE(SceneManager::LoadScene("Main Menu"));
  EXPECT_NE(SceneManager::ActiveSceneName(), "Main Menu") << "loads take effect at the end of the frame";
  Step();
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Main Menu");
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 2);
  EXPECT_FALSE(local);
  EXPECT_TRUE(kept);
  EXPECT_TRUE(kept->visibleInTree());
  ASSERT_TRUE(SceneManager::LoadScene(3));
  Step();
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Level 0");
  // An unknown name and an index out of range each return false and log one error, which makes the
  // two entries counted below.
  EXPECT_FALSE(SceneManager::LoadScene("No Such Scene"));
  EXPECT_FALSE(SceneManager::LoadScene(99));
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("Main Menu"), std::string::npos) << "the error lists the scene names";
}

TEST_F(ObjectsTest, CloneAndDestroyChurnLeavesNothingBehind) {
  GameObject* original = engine.CreateTemplate("t");
  // With its four children every clone is a tree of five objects, so the test also covers the
  // removal of children and their components.
  for (int i = 0; i < 4; ++i) engine.CreateTemplate("c", &original->transform())->AddComponent<Marker>();
  // Compared with itself later and not with a fixed number, so whatever the engine and the
  // templates hold at this point does not matter.
  size_t before = engine.objectCount();
  for (int round = 0; round < 3; ++round) {
    // Clones are destroyed in the frame that made them, so all hundred trees pile up until the
    // Step removes them together. The later rounds do the same after an earlier removal.
    for (int i = 0; i < 100; ++i) Destroy(Instantiate(*original));
    Step();
  }
  EXPECT_EQ(engine.objectCount(), before);
}

} // namespace
} // namespace tf::test
