#pragma once
// The fade's link to the menu music: while the screen is dark the music plays at a fraction of its
// default volume. The music component registers itself here when it exists; without one, fades
// change no volume.
#include <functional>

namespace tf {

class MenuMusicVolume {
public:
  /// Sets the music to `factor` × its default volume, if a menu music is registered.
  static void Dim(float factor) {
    if (Hook()) Hook()(factor);
  }
  /// Registered by the menu music on creation; cleared (empty function) when it goes.
  static void Register(std::function<void(float)> setFactor) { Hook() = std::move(setFactor); }

private:
  static std::function<void(float)>& Hook() {
    static std::function<void(float)> hook;
    return hook;
  }
};

} // namespace tf
