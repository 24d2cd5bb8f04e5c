/*
 * Keeps one menu track going across scenes. The component whose claim on live_ succeeds ties its
 * sound source to MenuMusicVolume; a later copy only disables its own source.
 */
#include "menus/menu_music_manager.h"

#include "runtime/audio/sound_player.h"
#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/core/ref.h"
#include "save/serialization_management.h"
#include "widgets/menu_music_volume.h"

namespace tf {

TF_REGISTER_COMPONENT(MenuMusicManager)

OnePerRun<MenuMusicManager> MenuMusicManager::live_;

MenuMusicManager* MenuMusicManager::Instance() { return live_.Get(); }

void MenuMusicManager::OnCreate() {
  if (!live_.Claim(*this)) {
    // The music is already playing across the menus: this scene's copy stays silent until it goes.
    if (SoundPlayer* s = gameObject().GetComponent<SoundPlayer>()) s->SetEnabled(false);
    return;
  }
  SoundPlayer* source = gameObject().GetComponent<SoundPlayer>();
  DefaultVolume = source ? source->volume : 1.0f;
  Ref<SoundPlayer> sourceRef(source);
  float defaultVolume = DefaultVolume;
  // The callback holds a Ref and a copied volume rather than this, so it can test whether the
  // source still exists. Each factor scales the starting volume: 0.8 with factor 0.5 gives 0.4,
  // and factor 1 restores 0.8.
  MenuMusicVolume::Register([sourceRef, defaultVolume](float factor) {
    if (SoundPlayer* s = sourceRef.Get()) s->volume = defaultVolume * factor;
  });
}

void MenuMusicManager::Update() {
  if (SceneManager::ActiveSceneIndex() >= SerializationManagement::kFirstLevelScene) Destroy(gameObject());
}

void MenuMusicManager::OnDestroy() {
  // A silenced copy must leave the callback alone, since it belongs to the live manager.
  if (live_.IsLive(*this)) MenuMusicVolume::Register({});
}

} // namespace tf
