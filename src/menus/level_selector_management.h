#pragma once
// `LevelSelectorManagement`: the "Level Selector" scene's controller. One button per absolute
// level, coloured passed / current / locked by the highest unlocked level; only unlocked ones can
// be pressed; a pulsing "Select Circle" marks the current level. Choosing a level stores it as the
// level to play and opens the tank selector; Back (and the back key) returns to the main menu.
// GoRich / BackPoor are developer shortcuts that the shipped scene does not reach.
#include <memory>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/math/color.h"

namespace tf {

class FadeEffect;
struct SpriteImage;
class Text;
class UiImage;

class LevelSelectorManagement final : public Component {
  TF_COMPONENT(LevelSelectorManagement)
public:
  template <class F> static void Fields(F& f) {
    f.Field("fadeEffect", &LevelSelectorManagement::fadeEffect);
    f.Field("activeColor", &LevelSelectorManagement::activeColor);
    f.Field("finishedColor", &LevelSelectorManagement::finishedColor);
    f.Field("defaultColor", &LevelSelectorManagement::defaultColor);
    f.Field("selectCircle", &LevelSelectorManagement::selectCircle);
    f.Field("gemsText", &LevelSelectorManagement::gemsText);
    f.Field("buttons", &LevelSelectorManagement::buttons);
    f.Method("LoadLevel", &LevelSelectorManagement::LoadLevel);
    f.Method("Back", &LevelSelectorManagement::Back);
    f.Method("GoRich", &LevelSelectorManagement::GoRich);
    f.Method("BackPoor", &LevelSelectorManagement::BackPoor);
  }

  Ref<FadeEffect> fadeEffect;
  Color activeColor = Color::White();    // the current level's button
  Color finishedColor = Color::White();  // passed levels
  Color defaultColor = Color::White();   // locked levels
  std::shared_ptr<const SpriteImage> selectCircle;
  Ref<Text> gemsText;
  std::vector<Ref<UiImage>> buttons;     // one per absolute level, in order, each with a Button

  /// Seconds of one pulse of the circle.
  static constexpr float kPulseSeconds = 0.5f;

  void OnCreate() override;
  void Update() override;

  /// Chooses level `index` (nothing when it is locked) and opens the tank selector.
  void LoadLevel(int index);
  void Back();
  void GoRich();
  void BackPoor();

private:
  void MarkCurrent(UiImage& button);
};

/// One pulse of a select circle: scale 1 -> 2 and opaque -> clear over 0.5 s, again and again.
void PulseSelectCircle(Ref<UiImage> circle);

} // namespace tf
