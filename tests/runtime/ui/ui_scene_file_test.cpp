// UI built from a scene file: every UI field loads by its data name, and bindings work.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "runtime/data/library.h"
#include "runtime/data/scene_file.h"
#include "support/scratch_dir.h"
#include "ui_test.h"

namespace tf::test {
namespace {

// Builds a menu from JSON text and then drives it with pointer input. Load writes the text into a
// scratch folder, loads it as a scene and returns the reported problems as lines; Find then
// fetches components by object name. The probe is the target of the scene's events and records
// each call, so a tap can be followed from its canvas point to the bound method and argument. The
// second test spoils one value and checks the reported problem instead.
class MenuProbe : public Component {
  TF_COMPONENT(MenuProbe)
public:
  template <class F> static void Fields(F& f) {
    // The scene's bindings refer to methods by these strings, so a name changed here must change
    // in kMenu too.
    f.Method("Play", &MenuProbe::Play);
    f.Method("LoadLevel", &MenuProbe::LoadLevel);
    f.Method("UpdateVolume", &MenuProbe::UpdateVolume);
  }
  void Play() { ++plays; }
  void LoadLevel(int index) { levels.push_back(index); }
  void UpdateVolume() { ++volumeUpdates; }
  // Separate records show which binding fired: the field raises plays, the slider volumeUpdates,
  // and the button appends its argument to levels.
  int plays = 0, volumeUpdates = 0;
  std::vector<int> levels;
};
TF_REGISTER_COMPONENT(MenuProbe)

constexpr const char* kMenu = R"({"objects": [
  {"name": "Controller", "components": {"MenuProbe": {}}},
  {"name": "Canvas", "components": {"Canvas": {"sortingOrder": 2}}, "children": [
    {"name": "Field", "components": {
      "UiRect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
      "TouchArea": {"onPointerDown": {"target": "Controller", "method": "Play"}}}},
    {"name": "Level 4", "components": {
      "UiRect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "offset": [0, 300], "size": [400, 160], "pivot": [0.5, 0.5]},
      "UiImage": {"color": [0.2, 0.5, 0.2, 1], "raycastTarget": true, "preserveAspect": false},
      "Button": {"interactable": true, "pressedColor": [0.5, 0.5, 0.5, 1],
                 "onClick": {"target": "Controller", "component": "MenuProbe", "method": "LoadLevel", "argument": 3}}},
     "children": [{"name": "Label", "components": {
       "UiRect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
       "Text": {"text": "Level 4", "fontSize": 64, "alignment": "Right", "verticalAlignment": "Top", "wrap": true, "color": [1, 1, 0, 1]}}}]},
    {"name": "Volume", "components": {
      "UiRect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "offset": [100, -500], "size": [80, 600]},
      "UiImage": {},
      "Slider": {"direction": "BottomToTop", "value": 0.5, "fillRect": "Canvas/Volume/Fill", "targetGraphic": "Canvas/Volume",
                 "onValueChanged": {"target": "Controller", "method": "UpdateVolume"}}},
     "children": [{"name": "Fill", "components": {"UiRect": {}, "UiImage": {"color": [0, 1, 0, 1]}}}]},
    {"name": "Pause Panel", "active": false, "components": {"UiRect": {}, "Panel": {}}}
  ]}
]})";

class UiSceneFileTest : public UiTest {
protected:
  std::vector<std::string> Load(const std::string& text) {
    std::filesystem::path file = dir / "menu.json";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // library and scene are loaded.
    std::ofstream(file) << text;
    DataProblems problems;
    std::unique_ptr<Library> library = Library::Load(dir.path(), problems);
    LoadSceneFile(file, "menu.json", *library, problems, true);
    std::vector<std::string> lines;
    for (const DataProblem& p : problems) lines.push_back(p.Line());
    return lines;
  }
  template <typename T> T* Find(std::string_view name) {
    GameObject* o = engine.FindObject(name);
    return o ? o->GetComponent<T>() : nullptr;
  }

  ScratchDir dir{"treadfire-ui"};
};

TEST_F(UiSceneFileTest, MenuFromDataWorks) {
  std::vector<std::string> problems = Load(kMenu);
  ASSERT_TRUE(problems.empty()) << problems.front();
  Step();
  auto* controller = Find<MenuProbe>("Controller");
  ASSERT_NE(controller, nullptr);

  Text* label = Find<Text>("Label");
  EXPECT_EQ(label->alignment, TextAlign::Right);
  EXPECT_EQ(label->verticalAlignment, TextVAlign::Top);
  EXPECT_TRUE(label->wrap);
  // Anchor (0.5, 0) is x 540 on the 1080 wide canvas, the offset moves it to (540, 300), and the
  // centred pivot subtracts half of 400 x 160, giving the corner (340, 220).
  EXPECT_EQ(Find<UiRect>("Level 4")->canvasRect(), (CanvasRect{340, 220, 400, 160}));

  Tap({540, 300});
  // The Label child spans the button and Field lies behind it, yet the tap must give one LoadLevel
  // call and no Play.
  EXPECT_EQ(controller->levels, std::vector<int>{3});
  EXPECT_EQ(controller->plays, 0);
  Tap({540, 1500});  // the field around the button
  EXPECT_EQ(controller->plays, 1);

  Slider* volume = Find<Slider>("Volume");
  EXPECT_EQ(volume->direction, SliderDirection::BottomToTop);
  EXPECT_FLOAT_EQ(volume->fillRect->anchorMax.y, 0.5f);
  Press({100, 1810});  // three quarters up the vertical slider (y 1360..1960)
  // (1810 - 1360) / 600 = 0.75, and the press alone sets it, without a release.
  EXPECT_NEAR(volume->Value(), 0.75f, 1e-4);
  EXPECT_EQ(controller->volumeUpdates, 1);

  GameObject* pause = engine.FindObject("Pause Panel");
  ASSERT_NE(pause, nullptr);
  EXPECT_FALSE(pause->GetComponent<Panel>()->isVisible());
}

TEST_F(UiSceneFileTest, UnknownAlignmentIsRefusedWithItsPath) {
  std::string text = kMenu;
  // 7 counts the two quotes as well; the quoted word occurs once in kMenu, so only the label's
  // alignment changes.
  text.replace(text.find("\"Right\""), 7, "\"Justify\"");
  std::vector<std::string> problems = Load(text);
  // The assertion ends the test on any other count, because the next lines index problems[0].
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("/components/Text/alignment"), std::string::npos) << problems[0];
  EXPECT_NE(problems[0].find("Justify"), std::string::npos) << problems[0];
}

} // namespace
} // namespace tf::test
