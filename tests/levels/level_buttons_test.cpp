// The shipped scenes' buttons: every binding reaches a component that declares its operation, and
// tapping the level's pause button pauses the run.
#include <gtest/gtest.h>

#include "levelrun/game_management.h"
#include "level_run_fixture.h"
#include "runtime/core/time.h"
#include "runtime/input/input.h"
#include "runtime/ui/button.h"
#include "runtime/ui/ui_rect.h"
#include "runtime/ui/slider.h"
#include "runtime/ui/touch_area.h"

namespace tf::test {
namespace {

// Loads shipped scenes in a headless engine and checks their controls in two ways: by resolving
// each bound call to its target component and method, and by pressing the pause button with an
// injected pointer. The scene names come from the asset folder, so a new scene file is covered
// without editing the test. They are sorted because directory iteration has no fixed order, which
// would make failures appear in a different order between machines.
std::vector<std::string> ShippedSceneNames() {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(ShippedAssets() / "scenes"))
    if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

GameObject* FindByName(Engine& engine, std::string_view name) {
  for (GameObject* root : engine.activeScene().roots())
    for (Transform* t : root->FindAllInTree<Transform>())
      if (t->gameObject().name() == name) return &t->gameObject();
  return nullptr;
}

TEST_F(LevelRunTest, EveryBindingOfEveryShippedSceneReachesItsOperation) {
  for (const std::string& scene : ShippedSceneNames()) {
    SCOPED_TRACE(scene);
    LevelRun run(1, dir.path());
    ASSERT_TRUE(run.engine().LoadSceneNow(scene));
    run.engine().Frame(1.0f / 60);
    // Holds pointers into the live components, so the list is usable only while this scene stays
    // loaded.
    std::vector<std::pair<std::string, const ComponentCall*>> calls;
    for (GameObject* root : run.engine().activeScene().roots()) {
      for (Button* b : root->FindAllInTree<Button>()) calls.emplace_back(b->gameObject().name(), &b->onClick);
      for (Slider* s : root->FindAllInTree<Slider>()) calls.emplace_back(s->gameObject().name(), &s->onValueChanged);
      for (TouchArea* t : root->FindAllInTree<TouchArea>()) {
        calls.emplace_back(t->gameObject().name(), &t->onPointerDown);
        calls.emplace_back(t->gameObject().name(), &t->onPointerUp);
      }
    }
    for (const auto& [owner, call] : calls) {
      if (call->method.empty()) continue;  // not bound
      SCOPED_TRACE(owner + " -> " + call->method);
      Component* target = call->target.Get();
      // Fatal, because the next line dereferences the target; a lost target therefore also ends
      // the check of the remaining scenes.
      ASSERT_NE(target, nullptr);
      EXPECT_NE(target->Type().FindMethod(call->method), nullptr);
    }
  }
}

TEST_F(LevelRunTest, TappingThePauseButtonPausesTheRun) {
  LevelRun run(1, dir.path());
  Engine& engine = run.engine();
  ASSERT_TRUE(engine.LoadSceneNow("Level 0"));
  for (int i = 0; i < 240; ++i) engine.Frame(1.0f / 60);  // past the opening countdown
  GameManagement* gm = GameManagement::Instance();
  ASSERT_NE(gm, nullptr);
  GameObject* button = FindByName(engine, "Pause Button");
  ASSERT_NE(button, nullptr);
  auto* rect = button->GetComponent<UiRect>();
  ASSERT_NE(rect, nullptr);
  ASSERT_FALSE(gm->pausePanel->shown());
  const auto box = rect->canvasRect();
  // Injected pointers take screen coordinates, so the centre of the button's canvas box is
  // converted first.
  const Vec2 at = Input::CanvasToScreen({box.x + box.w / 2, box.y + box.h / 2});
  Input::InjectPointerDown(at);
  // Press and release fall in different frames, so the engine sees the button held before it is
  // let go.
  engine.Frame(1.0f / 60);
  Input::InjectPointerUp(at);
  for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60);
  EXPECT_TRUE(gm->pausePanel->shown()) << "the pause panel is not shown";
  EXPECT_EQ(Time::timeScale(), 0) << "the run is not frozen";
  // The time scale is static and would leave later tests in this process frozen; the checks above
  // are non-fatal, so this line runs even when they fail.
  Time::SetTimeScale(1);
}

} // namespace
} // namespace tf::test
