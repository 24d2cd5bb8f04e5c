#pragma once
// `PreloadManagement`: the first scene's controller. After `duration` seconds of scaled time it
// loads the consent scene "gdbr".
#include "runtime/core/component.h"
#include "runtime/core/game_object.h"

namespace tf {

class PreloadManagement final : public Component {
  TF_COMPONENT(PreloadManagement)
public:
  template <class F> static void Fields(F& f) {
    f.Field("duration", &PreloadManagement::duration).Range(0, 3600);
    f.Field("errorMessage", &PreloadManagement::errorMessage);
    f.Field("introPanel", &PreloadManagement::introPanel);
    f.Method("Quit", &PreloadManagement::Quit);
  }

  float duration = 3;  // seconds before the consent scene loads
  Ref<GameObject> errorMessage;  // scene decoration; not used by the component
  Ref<GameObject> introPanel;    // scene decoration; not used by the component

  void OnCreate() override;
  void Quit();
};

} // namespace tf
