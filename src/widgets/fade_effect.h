#pragma once
// `FadeEffect`: the full-screen fade every scene uses. FadeOut uncovers the screen (scenes call it
// on creation); FadeIn darkens it and calls back when dark (callers load the next scene there).
// Starting a fade while one runs replaces its colours and callback at once and the clock goes on,
// so the new fade completes sooner and the replaced callback is never called.
#include <functional>

#include "runtime/core/component.h"
#include "runtime/math/color.h"

namespace tf {

class UiImage;
class SoundPlayer;

class FadeEffect final : public Component {
  TF_COMPONENT(FadeEffect)
public:
  template <class F> static void Fields(F& f) {
    f.Field("fadeTime", &FadeEffect::fadeTime).Range(0, 3600);
    f.Field("fadeColor", &FadeEffect::fadeColor);
    f.Field("fadePanel", &FadeEffect::fadePanel);
    f.Field("soundPlayer", &FadeEffect::soundPlayer);
    f.Field("running", &FadeEffect::running);
  }

  float fadeTime = 0.5f;  // seconds of one fade
  Color fadeColor = Color::Black();
  Ref<UiImage> fadePanel;        // covers the screen
  Ref<SoundPlayer> soundPlayer;  // played when a fade-in starts; may be missing
  float timer = 0;               // seconds since the running fade started
  bool running = true;
  Color targetColor{0, 0, 0, 0};
  Color currentColor{0, 0, 0, 0};
  std::function<void()> OnFade;  // called once when the fade completes

  void FadeIn(std::function<void()> onFade = nullptr);
  void FadeOut(std::function<void()> onFade = nullptr);
  void Update() override;
};

} // namespace tf
