/*
 * Gives each loaded scene a hidden text label and a component that polls the save system every
 * frame and shows the label while a failure is reported.
 */
#include "widgets/save_notice.h"

#include "runtime/core/component.h"
#include "runtime/core/engine.h"
#include "runtime/core/ref.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_factory.h"
#include "save/save_system.h"

namespace tf {
namespace {

constexpr int kAboveEverything = 1000;  // canvas sorting order: over every panel of the game

/// Shows its label while saving fails.
class SaveNoticeLabel final : public Component {
  TF_COMPONENT(SaveNoticeLabel)
public:
  template <class F> static void Fields(F&) {}

  Ref<GameObject> label;

  void Update() override {
    // A failure counts only once the save system is loaded; until then the label stays hidden.
    const bool failing = SaveSystem::loaded() && SaveSystem::SaveFailure().has_value();
    if (GameObject* o = label.Get(); o && o->shown() != failing) o->SetShown(failing);
  }
};

TF_REGISTER_COMPONENT(SaveNoticeLabel)

} // namespace

void InstallSaveNotice(Engine& engine) {
  engine.OnSceneLoaded([](Scene&) {
    GameObject* canvas = CreateUiCanvas("Save Notice", kAboveEverything);
    Text* text = CreateUiText("Label", canvas->transform(), "Progress cannot be saved right now", 40,
                              UiPlacement::At({0.5f, 0}, {0, 70}, {1000, 70}));
    text->color = Color(1, 0.85f, 0.3f, 1);
    text->gameObject().SetShown(false);
    // The component sits on the canvas and not on the label, so hiding the label does not hide the
    // object that must show it again.
    canvas->AddComponent<SaveNoticeLabel>()->label = &text->gameObject();
  });
}

} // namespace tf
