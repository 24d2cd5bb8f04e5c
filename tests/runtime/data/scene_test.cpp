// Loading a scene by name builds it from assets/scenes/<name>.json: objects in file order, fields set
// before any component awakens, templates loaded on first need.
#include "data_test_support.h"
#include "runtime/core/scene_table.h"
#include "runtime/data/scene_file.h"
#include "runtime/data/templates.h"

namespace tf::test {
namespace {

// Loads a scene by name and looks at what comes to life: the objects of the scene's JSON file,
// then those of a builder written in code. The constructor sets up the loader, the scene's name,
// that builder and an enemy template; each test then writes its scene file, or none, before
// calling LoadSceneNow. Files must be written before they are first needed, because templates are
// read once for each Engine and kept.
class SceneTest : public DataTest {
protected:
  SceneTest() {
    InstallDataLoader();
    // The name has to be in the scene table, since a scene file whose name is not there is
    // refused.
    SceneTable::AddScene("Data Test Scene");
    // gtest constructs the fixture anew for each test while the scene table outlives it. The flag
    // keeps the builder from being added again, which would give "Built By Code" more than once
    // and break the root counts below.
    static bool builderAdded = false;
    if (!builderAdded) {
      SceneTable::AddBuilder("Data Test Scene", [](Scene&) { CreateObject("Built By Code"); });
      builderAdded = true;
    }
    // Leaves count unset, so a clone shows the default 3 beside the file's speed of 4.
    Write("templates/enemy.json", R"({"tag": "Enemy", "components": {"Probe": {"speed": 4}}})");
  }
};

TEST_F(SceneTest, ASceneIsBuiltFromItsFileInOrder) {
  // Play sits inside Canvas but calls Spawner by its name alone: paths start at the top of the
  // file, not at the object that holds the call.
  Write("scenes/Data Test Scene.json", R"({"objects": [
    {"name": "Spawner", "position": [0, 12], "components": {"Probe": {"count": 9, "object": {"template": "enemy"}}}},
    {"name": "Canvas", "children": [
      {"name": "Play", "components": {"Probe": {"onClick": {"target": "Spawner", "method": "Add", "argument": 2}}}},
      {"name": "Hidden", "active": false, "components": {"Probe": {"count": 5}}}
    ]}
  ]})");
  ASSERT_TRUE(engine.LoadSceneNow("Data Test Scene"));
  EXPECT_TRUE(errors.empty()) << Joined(errors);
  const auto& roots = engine.activeScene().roots();
  ASSERT_EQ(roots.size(), 3u);
  EXPECT_EQ(roots[0]->name(), "Spawner");
  EXPECT_EQ(roots[1]->name(), "Canvas");
  EXPECT_EQ(roots[2]->name(), "Built By Code");  // code builders run after the file

  auto* spawner = roots[0]->GetComponent<Probe>();
  EXPECT_EQ(spawner->countAtCreate, 9);  // the file's value was set before OnCreate
  EXPECT_EQ(spawner->transform().position(), (Vec3{0, 12, 0}));
  // The field refers to the template itself, the same object that Find returns, not to a copy.
  EXPECT_EQ(spawner->object.Get(), Templates::Find("enemy"));

  GameObject* play = engine.FindObject("Play");
  ASSERT_NE(play, nullptr);
  play->GetComponent<Probe>()->onClick.Invoke();
  // The total starts at 0 and Add was bound with the argument 2.
  EXPECT_EQ(spawner->total, 2);

  GameObject* hidden = engine.FindObject("Hidden");
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(hidden->shown());
  EXPECT_EQ(hidden->GetComponent<Probe>()->countAtCreate, -1);  // not awakened until shown
  // The first showing awakens the component, and by then the file's count of 5 is in place.
  hidden->SetShown(true);
  EXPECT_EQ(hidden->GetComponent<Probe>()->countAtCreate, 5);
}

TEST_F(SceneTest, AClonedTemplateIsAliveInTheScene) {
  // A file with no objects is valid, so the only enemy in the scene is the one cloned below.
  Write("scenes/Data Test Scene.json", R"({"objects": []})");
  ASSERT_TRUE(engine.LoadSceneNow("Data Test Scene"));
  GameObject* enemy = Instantiate(*Templates::Find("enemy"), Vec3{1, 2, 0});
  EXPECT_TRUE(enemy->visibleInTree());
  EXPECT_EQ(enemy->tag(), "Enemy");
  EXPECT_EQ(enemy->GetComponent<Probe>()->countAtCreate, 3);
  EXPECT_EQ(enemy->GetComponent<Probe>()->speed, 4);
  // The template stays in the engine's store, outside the scene, and only its clone is alive.
  EXPECT_EQ(Templates::Find("enemy")->scene(), &engine.templateStore());
}

// One bad object refuses the whole file: "Good" has no mistake and is still not kept.
TEST_F(SceneTest, ASceneFileWithAProblemBuildsNothingAndSaysWhy) {
  Write("scenes/Data Test Scene.json", R"({"objects": [{"name": "Good"}, {"name": "Bad", "components": {"Probe": {"speed": "fast"}}}]})");
  // Loading still succeeds. The scene becomes active with what its code builds, and the file's
  // failure shows only in the log.
  ASSERT_TRUE(engine.LoadSceneNow("Data Test Scene"));
  Step();  // the refused objects go at the end of the frame
  EXPECT_EQ(engine.FindObject("Good"), nullptr);
  EXPECT_EQ(engine.FindObject("Bad"), nullptr);
  EXPECT_NE(engine.FindObject("Built By Code"), nullptr);
  // The problem itself comes first, then a summary that says which scene lacks its objects.
  ASSERT_EQ(errors.size(), 2u) << Joined(errors);
  EXPECT_EQ(errors[0], File("scenes/Data Test Scene.json") + ": /objects/1/components/Probe/speed: expected a number, got \"fast\"");
  EXPECT_EQ(errors[1], "Scene \"Data Test Scene\" was not built from " + File("scenes/Data Test Scene.json") + ": the file has 1 problem(s)");
}

// A missing scene file is no error, so nothing is logged and the builder's object is the only
// root.
TEST_F(SceneTest, ASceneWithoutAFileIsLeftToItsCode) {
  ASSERT_TRUE(engine.LoadSceneNow("Data Test Scene"));
  EXPECT_TRUE(errors.empty()) << Joined(errors);
  ASSERT_EQ(engine.activeScene().roots().size(), 1u);
}

TEST_F(SceneTest, TemplatesLoadOncePerEngine) {
  // This first lookup is what reads the folder; the names known from here on are fixed for this
  // engine.
  GameObject* first = Templates::Find("enemy");
  ASSERT_NE(first, nullptr);
  Write("templates/late.json", "{}");
  EXPECT_EQ(Templates::Find("enemy"), first);
  EXPECT_EQ(Templates::Find("late"), nullptr);  // the library was read before the file existed
  EXPECT_EQ(Templates::Names(), (std::vector<std::string>{"enemy"}));
  {
    // Templates answers for the engine that is current. A new Engine takes that place and reads
    // the folder afresh, so it has objects of its own and also sees late.json.
    Engine other;
    GameObject* again = Templates::Find("enemy");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first);
    EXPECT_EQ(again->scene(), &other.templateStore());
    EXPECT_NE(Templates::Find("late"), nullptr);
  }
  // With the inner engine destroyed, the outer one is current again and its library is unchanged.
  EXPECT_EQ(Templates::Find("enemy"), first);
}

TEST_F(SceneTest, AnUnknownTemplateIsLogged) {
  EXPECT_EQ(Templates::Find("enemi"), nullptr);
  // A failed lookup returns null and logs exactly one line; it does not stop the program.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "There is no template 'enemi'; did you mean \"enemy\"?");
}

} // namespace
} // namespace tf::test
