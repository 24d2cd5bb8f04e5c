#pragma once
// `MainMenuManager`: the "Main Menu" scene's controller. It shows the coins and the music and effects volumes, switches
// the menu's panels behind fades, cycles the artwork through `styles` (sprites cross-fading, the
// grass recoloured, one change every `fadeDuration` seconds), answers the back key with the exit
// panel, and starts the level selector, the rewarded-coins ad, the consent dialog and the privacy
// policy.
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/game_object.h"
#include "runtime/math/color.h"
#include "platform/reward_targets.h"

namespace tf {

class FadeEffect;
class Slider;
class Sprite;
struct SpriteImage;
class Text;
class UiImage;

/// One sprite of a style: `target` shows `newSprite` in it.
struct ItemStyle {
  Ref<UiImage> target;
  std::shared_ptr<const SpriteImage> newSprite;
  template <class F> static void Fields(F& f) {
    f.Field("target", &ItemStyle::target);
    f.Field("newSprite", &ItemStyle::newSprite);
  }
};

/// One visual style of the menu.
struct StyleGroub {
  std::vector<ItemStyle> items;
  std::vector<Ref<GameObject>> objectsToActivate;    // shown once the last item has faded in
  std::vector<Ref<GameObject>> objectsToDeactivate;  // hidden when the style starts
  Color grassColor = Color::White();
  template <class F> static void Fields(F& f) {
    f.Field("items", &StyleGroub::items);
    f.Field("objectsToActivate", &StyleGroub::objectsToActivate);
    f.Field("objectsToDeactivate", &StyleGroub::objectsToDeactivate);
    f.Field("grassColor", &StyleGroub::grassColor);
  }
};

class MainMenuManager final : public Component, public CoinsLabelOwner {
  TF_COMPONENT(MainMenuManager)
public:
  template <class F> static void Fields(F& f) {
    f.Field("fadeEffect", &MainMenuManager::fadeEffect);
    f.Field("musicSlider", &MainMenuManager::musicSlider);
    f.Field("effectsSlider", &MainMenuManager::effectsSlider);
    f.Field("panels", &MainMenuManager::panels);
    f.Field("styles", &MainMenuManager::styles);
    f.Field("fadeDuration", &MainMenuManager::fadeDuration).Range(0.1, 3600);
    f.Field("fadeTime", &MainMenuManager::fadeTime).Range(0.01, 3600);
    f.Field("grass", &MainMenuManager::grass);
    f.Field("horizon", &MainMenuManager::horizon);
    f.Field("largeBulletsText", &MainMenuManager::largeBulletsText);
    f.Field("vibrationText", &MainMenuManager::vibrationText);
    f.Field("gemsText", &MainMenuManager::gemsText);
    f.Field("exitPanel", &MainMenuManager::exitPanel);
    f.Field("effects", &MainMenuManager::effects);
    f.Field("adsbtn", &MainMenuManager::adsbtn);
    f.Field("currentStyle", &MainMenuManager::currentStyle).Range(0, 100);
    f.Method("LoadLevelSelectorScene", &MainMenuManager::LoadLevelSelectorScene);
    f.Method("AvtivatePanel", &MainMenuManager::AvtivatePanel);
    f.Method("UpdateMusicVolume", &MainMenuManager::UpdateMusicVolume);
    f.Method("UpdateEffectsVolume", &MainMenuManager::UpdateEffectsVolume);
    f.Method("ShowExitPanel", &MainMenuManager::ShowExitPanel);
    f.Method("Exit", &MainMenuManager::Exit);
    f.Method("FadeStyle", &MainMenuManager::FadeStyle);
    f.Method("PrivacyPolicy", &MainMenuManager::PrivacyPolicy);
    f.Method("Credits", &MainMenuManager::Credits);
    f.Method("ToggleLargeBullets", &MainMenuManager::ToggleLargeBullets);
    f.Method("ToggleVibration", &MainMenuManager::ToggleVibration);
    f.Method("adssetting", &MainMenuManager::adssetting);
    f.Method("twohandredgems", &MainMenuManager::twohandredgems);
    f.Method("updategemtext", &MainMenuManager::updategemtext);
  }

  Ref<FadeEffect> fadeEffect;
  Ref<Slider> musicSlider;                 // music volume, 0 to 1
  Ref<Slider> effectsSlider;               // effects volume, 0 to 1
  std::vector<Ref<GameObject>> panels;     // the first is the home panel
  std::vector<StyleGroub> styles;
  float fadeDuration = 4;                  // seconds between two style changes
  float fadeTime = 1;                      // seconds of one cross-fade
  Ref<Sprite> grass;
  /// The soft band where the backdrop picture meets the grass (no hard seam): tinted with the
  /// grass's colour and cross-faded with it. May be absent.
  Ref<UiImage> horizon;
  Ref<Text> largeBulletsText;              // "LARGE BULLETS: ON" / "OFF" on the settings' toggle
  Ref<Text> vibrationText;                 // "VIBRATION: ON" / "OFF"
  Ref<Text> gemsText;                      // the coins
  Ref<GameObject> exitPanel;
  std::vector<Ref<GameObject>> effects;    // shown only with the home panel
  Ref<GameObject> adsbtn;                  // reopens the consent dialog
  int32_t currentStyle = 1;                // the next style to fade to (modulo the number of styles)

  void OnCreate() override;
  void Start() override;
  void Update() override;

  void LoadLevelSelectorScene();
  /// The same after `delay` seconds of scaled time.
  void LoadLevelSelectorScene(float delay);
  /// Shows panel `index` of `panels` (and the effects with the home panel) behind a fade.
  void AvtivatePanel(int index);
  /// Stores the slider's value as the music / effects volume and applies it (the argument of a
  /// slider binding is not used).
  void UpdateMusicVolume(int ignored);
  void UpdateEffectsVolume(int ignored);
  /// Turns the "large bullets" setting over and shows it on its toggle.
  void ToggleLargeBullets();
  /// Turns the "Vibration" setting over and shows it on its toggle.
  void ToggleVibration();
  void ShowExitPanel();
  void Exit();
  void FadeStyle(int style);
  void PrivacyPolicy();
  /// Opens the credits page (who made the game, the libraries and fonts with their licences).
  void Credits();
  void adssetting();
  void twohandredgems();
  /// Shows the coins again (the ads controller calls it after paying out).
  void updategemtext() override;

private:
  void ScheduleNextStyle();
};

} // namespace tf
