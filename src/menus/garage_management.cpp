/*
 * Shows the chosen tank with its features text, then takes one of two routes. If an
 * UpgradeManagement is found, it is moved to where the tanks stand and enabled through onFade;
 * otherwise a timer calls LoadNextScene, which hands the level load to the fade as a callback.
 * Without a FadeEffect these callbacks run at once.
 */
#include "menus/garage_management.h"

#include "menus/checked_index.h"
#include "menus/tank_figures.h"
#include "menus/upgrade_management.h"
#include "runtime/core/engine.h"
#include "runtime/core/time.h"
#include "runtime/ui/text.h"
#include "save/serialization_management.h"
#include "widgets/fade_effect.h"

namespace tf {

TF_REGISTER_COMPONENT(GarageManagement)

void GarageManagement::OnCreate() {
  if (!tanks.empty()) {
    // With 5 tanks a saved index of 7 becomes 4. An empty list skips the block, since even index 0
    // would have no element.
    const int tank = CheckedIndex("Garage: the selected tank (save key \"Selected Tank\")", SerializationManagement::SelectedTank(), int(tanks.size()));
    if (GameObject* model = tanks[size_t(tank)].Get()) model->SetShown(true);
    if (Text* label = featuresText.Get())
      label->text = size_t(tank) < tankTemplates.size() ? FeaturesText(tankTemplates[size_t(tank)].Get()) : std::string();
  }
  UpgradeManagement* upgrade = Engine::Current().FindFirst<UpgradeManagement>();
  if (upgrade) {
    const GameObject* first = tanks.empty() ? nullptr : tanks.front().Get();
    if (first && first->transform().parent()) upgrade->transform().SetPosition(first->transform().parent()->position());
    // The callback may run after this method has returned, so it holds a Ref and checks it again.
    Ref<UpgradeManagement> screen(upgrade);
    onFade = [screen] {
      if (UpgradeManagement* s = screen.Get()) s->Enable();
    };
  } else {
    Ref<GarageManagement> self(this);
    // The wait starts here, alongside the fade-out, not after it.
    Engine::Current().Invoke(this, duration, [self] {
      if (GarageManagement* garage = self.Get()) garage->LoadNextScene();
    });
  }
  if (FadeEffect* fade = fadeEffect.Get()) fade->FadeOut(onFade);
  else if (onFade) onFade();
}

void GarageManagement::Update() {
  if (Transform* pivot = cameraPivot.Get()) pivot->Rotate(cameraRotateSpeed * Time::deltaTime());
}

void GarageManagement::LoadNextScene() {
  auto load = [] {
    const int group = CheckedIndex("Garage: the chosen level's stage group", SerializationManagement::LoadedSceneIndex(), int(SerializationManagement::stages.size()));
    SerializationManagement::LoadLevelScene(group);
  };
  if (FadeEffect* fade = fadeEffect.Get()) fade->FadeIn(load);
  else load();
}

} // namespace tf
