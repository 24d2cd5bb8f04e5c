// The one-per-run rule of controllers: the first copy stays, later copies remove their objects.
#include "runtime/core/one_per_run.h"
#include "support/engine_harness.h"

namespace tf::test {
namespace {

int g_setUps = 0;  // how many copies went on to their own set-up

// Whether a copy stays is decided in OnCreate: the copy whose claim on live_ succeeds goes on to
// its set-up, and g_setUps counts exactly those.
class Controller : public Component {
  TF_COMPONENT(Controller)
public:
  static Controller* Live() { return live_.Get(); }
  bool live() const { return live_.IsLive(*this); }
  void OnCreate() override {
    // A refused copy must return here, before the count. The first test spawns three copies and
    // still expects g_setUps to be 1.
    if (!live_.Claim(*this)) return;
    ++g_setUps;
  }

private:
  static OnePerRun<Controller> live_;
};
TF_REGISTER_COMPONENT(Controller)
OnePerRun<Controller> Controller::live_;

class OnePerRunTest : public EngineTest {
protected:
  // The counter is a global that outlives each fixture, so it is zeroed here for the test about to
  // run.
  OnePerRunTest() { g_setUps = 0; }
};

TEST_F(OnePerRunTest, TheFirstCopyStaysAcrossSceneLoadsAndLaterCopiesRemoveTheirObjects) {
  Ref<Controller> first = Spawn<Controller>("first");
  Ref<Controller> second = Spawn<Controller>("second");
  EXPECT_EQ(Controller::Live(), first.Get());
  EXPECT_TRUE(first->live());
  // Removal waits for the end of the frame, so until the Step below the refused copy can still be
  // asked whether it is live.
  EXPECT_FALSE(second->live());
  Step();
  EXPECT_FALSE(second) << "the later copy's object is gone at the end of its first frame";
  EXPECT_EQ(engine.FindObject("second"), nullptr);
  ASSERT_TRUE(SceneManager::LoadScene("Main Menu"));
  Step();
  EXPECT_EQ(Controller::Live(), first.Get()) << "the live copy survives scene loads";
  EXPECT_EQ(Spawn<Controller>("third")->live(), false);
  Step();
  EXPECT_EQ(engine.FindAll<Controller>().size(), 1u);
  EXPECT_EQ(g_setUps, 1);
}

TEST_F(OnePerRunTest, ACopyMadeAfterTheLiveOneIsDestroyedTakesOver) {
  Ref<Controller> first = Spawn<Controller>("first");
  Destroy(&first->gameObject());
  Step();
  // A Ref tests false once its object is gone, and the slot then reads as null, which lets the
  // next copy claim it.
  ASSERT_FALSE(first);
  EXPECT_EQ(Controller::Live(), nullptr);
  Ref<Controller> next = Spawn<Controller>("next");
  Step();
  EXPECT_TRUE(next);
  EXPECT_EQ(Controller::Live(), next.Get());
  EXPECT_EQ(g_setUps, 2);
}

TEST_F(OnePerRunTest, ALiveCopyOnAChildLeavesItsObjectUnderItsRoot) {
  GameObject* root = engine.CreateObject("root");
  GameObject* child = engine.CreateObject("child", &root->transform());
  Ref<Controller> c = child->AddComponent<Controller>();
  EXPECT_TRUE(c->live());
  EXPECT_EQ(child->transform().parent(), &root->transform());
  // The message is built only when the check fails, so errors.front() is not called on an empty
  // list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  ASSERT_TRUE(SceneManager::LoadScene("Main Menu"));
  Step();
  EXPECT_FALSE(c) << "its root was not persistent, so it went with its scene";
}

} // namespace
} // namespace tf::test
