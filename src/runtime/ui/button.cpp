#include "runtime/ui/button.h"

#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_mixer.h"
#include "runtime/core/assets.h"
#include "runtime/ui/ui_callbacks.h"

namespace tf {

TF_REGISTER_COMPONENT(Button)

void Button::Click() {
  if (!IsInteractable()) return;
  InvokeBinding(onClick, *this, "Button click");
  // A copy: a listener may add or remove listeners.
  std::vector<std::function<void()>> listeners = listeners_;
  for (const auto& l : listeners) RunGuarded(*this, "Button click", l);
}

void Button::Released(const PointerEventData& data) {
  if (!data.over) return;
  // A finger's tap answers with a click (kClickClip); a click from code is silent.
  if (IsInteractable()) AudioMixer::PlayClip(Assets::Find<AudioClip>(kClickClip), kClickVolume);
  Click();
}

} // namespace tf
