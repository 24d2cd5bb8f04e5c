#pragma once
// `GarageManagement`: the controller of "Garage 0" ... "Garage 3". It shows the chosen tank on a
// turning camera and, after `duration` seconds, loads the chosen level's scene; or, when the
// upgrade screen came along from the tank selector, hosts it instead (the screen opens once the
// garage has faded in, and returns to the tank selector itself).
//
// The camera hangs from `cameraPivot`, which turns about the view axis: the top-down picture of
// the tank turns on the screen.
#include <functional>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/game_object.h"

namespace tf {

class FadeEffect;
class Text;

class GarageManagement final : public Component {
  TF_COMPONENT(GarageManagement)
public:
  template <class F> static void Fields(F& f) {
    f.Field("duration", &GarageManagement::duration).Range(0, 3600);
    f.Field("fadeEffect", &GarageManagement::fadeEffect);
    f.Field("cameraPivot", &GarageManagement::cameraPivot);
    f.Field("cameraRotateSpeed", &GarageManagement::cameraRotateSpeed).Range(-3600, 3600);
    f.Field("tanks", &GarageManagement::tanks);
    f.Field("tankTemplates", &GarageManagement::tankTemplates);
    f.Field("featuresText", &GarageManagement::featuresText);
    f.Method("LoadNextScene", &GarageManagement::LoadNextScene);
  }

  float duration = 2;             // seconds the tank is shown before the level loads
  Ref<FadeEffect> fadeEffect;
  Ref<Transform> cameraPivot;
  float cameraRotateSpeed = 180;  // degrees per second
  std::vector<Ref<GameObject>> tanks;  // one model per tank index, all under one parent
  std::vector<Ref<GameObject>> tankTemplates;  // one per tank index: the source of its gun features
  Ref<Text> featuresText;         // the chosen tank's gun features in words; may be absent
  std::function<void()> onFade;   // called when the garage has faded in

  void OnCreate() override;
  void Update() override;
  /// Fades in and loads the chosen level's scene.
  void LoadNextScene();
};

} // namespace tf
