#include "menus/menu_music_manager.h"

#include "runtime/audio/audio_source.h"
#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/core/ref.h"
#include "save/serialization_management.h"
#include "ui/menu_music_volume.h"

namespace tf {

TF_REGISTER_COMPONENT(MenuMusicManager)

namespace {
Ref<MenuMusicManager>& Live() {
  static Ref<MenuMusicManager> live;
  return live;
}
} // namespace

MenuMusicManager* MenuMusicManager::Instance() { return Live().Get(); }

void MenuMusicManager::OnCreate() {
  if (MenuMusicManager* other = Live().Get(); other && other != this) {
    // The music is already playing across the menus: this scene's copy is not needed.
    duplicate_ = true;
    if (AudioSource* s = gameObject().GetComponent<AudioSource>()) s->SetEnabled(false);
    Destroy(gameObject());
    return;
  }
  Live() = Ref<MenuMusicManager>(this);
  if (!gameObject().transform().parent()) MarkPersistent(gameObject());
  AudioSource* source = gameObject().GetComponent<AudioSource>();
  DefaultVolume = source ? source->volume : 1.0f;
  Ref<AudioSource> sourceRef(source);
  float defaultVolume = DefaultVolume;
  MenuMusicVolume::Register([sourceRef, defaultVolume](float factor) {
    if (AudioSource* s = sourceRef.Get()) s->volume = defaultVolume * factor;
  });
}

void MenuMusicManager::Update() {
  if (SceneManager::ActiveSceneIndex() >= SerializationManagement::kFirstLevelScene) Destroy(gameObject());
}

void MenuMusicManager::OnDestroy() {
  if (duplicate_) return;
  if (Live().Get() == this || !Live().Get()) {
    Live() = Ref<MenuMusicManager>();
    MenuMusicVolume::Register({});
  }
}

} // namespace tf
