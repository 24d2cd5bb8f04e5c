#pragma once
// `MenuMusicManager`: the menu music. It survives scene loads while the menus are shown and ends
// itself when a level scene (build index above 8) becomes active. Every menu scene carries one, and
// a copy that finds a live manager removes itself, so there is one per app run at a time and the
// music comes back when the player returns from a level. The fades dim it (MenuMusicVolume).
#include "runtime/core/component.h"
#include "runtime/core/one_per_run.h"

namespace tf {

class SoundPlayer;

class MenuMusicManager final : public Component {
  TF_COMPONENT(MenuMusicManager)
public:
  template <class F> static void Fields(F&) {}

  /// The live music manager, or null.
  static MenuMusicManager* Instance();
  /// The volume of its sound source at creation.
  float DefaultVolume = 1;

  void OnCreate() override;
  void Update() override;
  void OnDestroy() override;

private:
  static OnePerRun<MenuMusicManager> live_;
};

} // namespace tf
