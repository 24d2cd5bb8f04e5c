// The menu scenes as a player meets them: the display rules of the tank screens, the style cycle
// of the main menu, the level selector's colours, the tank selector's shop, panels and Back, and
// the clouds.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "menus/garage_management.h"
#include "menus/level_selector_management.h"
#include "levelrun/game_management.h"
#include "timeline/event_manager.h"
#include "levels/level_run.h"
#include "menus/main_menu_manager.h"
#include "menus/menu_music_manager.h"
#include "menus/menu_services.h"
#include "runtime/core/time.h"
#include "menus/menu_clouds_management.h"
#include "menus/tank_selector_manager.h"
#include "widgets/money_alert.h"
#include "menus/upgrade_management.h"
#include "runtime/ui/ui_rect.h"
#include "runtime/services/privacy_page.h"
#include "runtime/render/particles.h"
#include "menus/upgrade_display.h"
#include "runtime/input/input.h"
#include "runtime/render/sprite.h"
#include "runtime/ui/button.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui.h"
#include "runtime/ui/ui_image.h"
#include "widgets/counter.h"
#include "save/serialization_management.h"
#include "save/save_system.h"
#include "runtime/audio/audio_mixer.h"
#include "menu_scene_fixture.h"

namespace tf::test {
namespace {

namespace display = upgrade_display;

// The stored level counts from 0 and is shown one higher, so 0 reads "1" and 9 reads "10". The
// stored level 10 would read "11" but is shown as "MAX".
TEST(UpgradeDisplay, LevelsAndNumbersFollowEachScreensArithmetic) {
  struct Case {
    int32_t level;
    const char* shown;
  } levels[] = {{0, "1"}, {3, "4"}, {9, "10"}, {10, "MAX"}};
  for (const Case& c : levels) EXPECT_EQ(display::LevelText(c.level), c.shown) << c.level;
  // Each level adds a tenth of the base value and does not compound: 30 + 3 × 3 = 39, and 1000 +
  // 10 × 100 = 2000, where compounding would give about 2594. The preview and the upgrade panel
  // have to agree on this.
  EXPECT_EQ(display::PreviewValue(30, 3), 39);
  EXPECT_EQ(display::UpgradePanelValue(30, 3), 39);
  EXPECT_EQ(display::PreviewValue(1000, 10), 2000);
  // The detail figure is text and keeps its fraction when there is one: 15 × 1.3 gives "19.5",
  // while 100 × 1.1 gives "110" with no decimals.
  EXPECT_EQ(display::DetailValue(15, 3), "19.5");
  EXPECT_EQ(display::DetailValue(100, 1), "110");
}

// --- main menu ---

class StyleCycleTest : public MenuSceneTest {};

// The styles change in order and wrap after the last, so from style 0 the grass takes the colours
// 1, 2, 0 and 1. Only the settled colour after each cross-fade is compared, not the blend on the
// way.
TEST_F(StyleCycleTest, ThreeStylesShowOneTwoZeroOneEveryFourSeconds) {
  GameObject* canvas = CreateUiCanvas("Canvas");
  UiImage* backdrop = CreateUiImage("Backdrop", canvas->transform(), Color::White(), UiPlacement::Fill());
  auto* grass = engine.CreateObject("Grass")->AddComponent<Sprite>();
  const Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  // The menu is built as a template so that its grass and styles are filled in before the
  // instantiated copy starts to run.
  GameObject* menuObject = engine.CreateTemplate("Menu");
  auto* menu = menuObject->AddComponent<MainMenuManager>();
  menu->grass = Ref<Sprite>(grass);
  // All three styles share one backdrop and have no sprite, which leaves the grass colour as the
  // only thing that tells them apart.
  for (const Color& c : colours) menu->styles.push_back(StyleGroub{{ItemStyle{Ref<UiImage>(backdrop), nullptr}}, {}, {}, c});
  engine.Instantiate(*menuObject);
  // Each change starts 4 s after the previous one and its cross-fade takes 1 s.
  const int expected[] = {1, 2, 0, 1};
  for (int k = 0; k < 4; ++k) {
    // The first change starts at 4 s and ends at 5 s, so 5.2 s leaves a margin of 0.2 s. The steps
    // of 4 s after it keep that margin: the checks fall at 9.2, 13.2 and 17.2 s, just after the
    // fades that end at 9, 13 and 17 s.
    StepSeconds(k == 0 ? 5.2f : 4.0f);
    EXPECT_EQ(grass->color, colours[expected[k]]) << "change " << k;
  }
}

// One object starts shown and the other hidden, so the final checks prove two things: fading to a
// style with an empty item list hides the first, and it does not bring up the second.
TEST_F(StyleCycleTest, AStyleWithoutItemsNeverShowsItsObjects) {
  GameObject* shown = engine.CreateObject("Shown");
  GameObject* hidden = engine.CreateObject("Hidden");
  hidden->SetShown(false);
  GameObject* menuObject = engine.CreateTemplate("Menu");
  auto* menu = menuObject->AddComponent<MainMenuManager>();
  menu->styles.push_back(StyleGroub{{}, {Ref<GameObject>(hidden)}, {Ref<GameObject>(shown)}, Color::White()});
  engine.Instantiate(*menuObject);
  // The variable menu still points at the template. The fade has to be started on the live copy,
  // which Find returns.
  Find<MainMenuManager>()->FadeStyle(0);
  StepSeconds(2);
  EXPECT_FALSE(shown->shown());
  EXPECT_FALSE(hidden->shown());
}

// The expected label goes through the same number formatting as the menu's, so the test holds
// whatever short form is used for 1234. The back key must stop at the panel: leaving the game
// without an answer from the player would show up as a quit request.
TEST_F(MenuSceneTest, TheMenuShowsTheCoinsAndTheBackKeyOnlyShowsTheExitPanel) {
  SerializationManagement::SetCoins(1234);
  Open("Main Menu");
  EXPECT_EQ(Object("Coins")->GetComponent<Text>()->text, Counter::BigNumberToString(1234));
  Input::InjectBackKey();
  Step(3);
  EXPECT_TRUE(Object("Exit Panel")->shown());
  EXPECT_FALSE(engine.quitRequested());
}

// The value "non" is what the consent start-up stores when offline or where the consent rules do
// not apply. It is not the "No" of the dialog. It is stored before the scene opens because the
// button is checked straight afterwards.
TEST_F(MenuSceneTest, TheConsentButtonStaysHiddenWhenPersonalisationWasRefused) {
  SaveSystem::SetString("Personalize", "non");
  Open("Main Menu");
  EXPECT_FALSE(Object("Ad Consent")->shown());
}

TEST_F(MenuSceneTest, TheDecorativeTanksLeaveEveryButtonOfTheMainMenuClearAndStayOnTheCanvas) {
  Open("Main Menu");
  // Rectangles are compared in canvas units, so buttons and decorations under different parents
  // can be measured against each other.
  auto bounds = [](Component* c) { return c->gameObject().GetComponent<UiRect>()->canvasRect(); };
  // The comparisons are strict, so rectangles that only touch do not overlap: one from 0 to 100
  // and another starting at 100 fail the test 100 < 100.
  auto overlap = [](const CanvasRect& a, const CanvasRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  };
  std::vector<Button*> buttons = engine.FindAll<Button>();
  std::vector<UiImage*> decorations = Object("Effects")->FindAllInTree<UiImage>();
  // Without these two checks the loops below would pass on an empty list and prove nothing.
  ASSERT_FALSE(buttons.empty());
  ASSERT_FALSE(decorations.empty());
  for (UiImage* decoration : decorations) {
    CanvasRect d = bounds(decoration);
    // The bounds are those of a canvas 1080 wide and 2160 high, and a decoration may touch the
    // edge but not cross it.
    EXPECT_TRUE(d.x >= 0 && d.x + d.w <= 1080 && d.y >= 0 && d.y + d.h <= 2160) << decoration->gameObject().name();
    for (Button* button : buttons)
      EXPECT_FALSE(overlap(d, bounds(button))) << decoration->gameObject().name() << " over " << button->gameObject().name();
  }
}

// The argument 7 is deliberately different from the slider's 0.25, so the stored number shows
// which of the two was used. The slider is set without notifying, which leaves the explicit call
// as the only thing that can store the value.
TEST_F(MenuSceneTest, UpdateVolumeStoresTheSlidersValueNotItsArgument) {
  Open("Main Menu");
  auto* menu = Find<MainMenuManager>();
  menu->musicSlider->SetValueWithoutNotify(0.25f);
  menu->UpdateMusicVolume(7);
  EXPECT_FLOAT_EQ(SerializationManagement::MusicVolume(), 0.25f);
}

// A save with only the single volume key has to supply both sliders. After that each slider is
// moved in turn, and the other kind is checked to have kept its value in the mixer.
TEST_F(MenuSceneTest, EachVolumeSliderChangesOnlyItsOwnKind) {
  SaveSystem::SetFloat(SerializationManagement::volume, 0.6f);
  Open("Main Menu");
  auto* menu = Find<MainMenuManager>();
  ASSERT_TRUE(menu->musicSlider && menu->effectsSlider);
  EXPECT_FLOAT_EQ(menu->musicSlider->Value(), 0.6f) << "an older save's volume shows on both";
  EXPECT_FLOAT_EQ(menu->effectsSlider->Value(), 0.6f);
  menu->musicSlider->SetValueWithoutNotify(0.2f);
  menu->UpdateMusicVolume(0);
  EXPECT_FLOAT_EQ(AudioMixer::kindVolume(SoundKind::Music), 0.2f);
  EXPECT_FLOAT_EQ(AudioMixer::kindVolume(SoundKind::Effects), 0.6f);
  // By now music is at 0.2 and effects are still at the old 0.6. Moving effects to 0.9 must leave
  // music at 0.2, both in the mixer and in the store.
  menu->effectsSlider->SetValueWithoutNotify(0.9f);
  menu->UpdateEffectsVolume(0);
  EXPECT_FLOAT_EQ(AudioMixer::kindVolume(SoundKind::Effects), 0.9f);
  EXPECT_FLOAT_EQ(AudioMixer::kindVolume(SoundKind::Music), 0.2f);
  EXPECT_FLOAT_EQ(SerializationManagement::MusicVolume(), 0.2f);
  EXPECT_FLOAT_EQ(SerializationManagement::EffectsVolume(), 0.9f);
}

// With no ad service the button must pay nothing and must say so in the log, so that a press is
// not silently lost.
TEST_F(MenuSceneTest, TheAdButtonSaysItDoesNothingWithoutAnAdService) {
  Open("Main Menu");
  int32_t before = SerializationManagement::Coins();
  Find<MainMenuManager>()->twohandredgems();
  EXPECT_EQ(SerializationManagement::Coins(), before);
  bool said = false;
  // One matching info line is enough. Other messages may stand before or after it, and only this
  // phrase of the wording is fixed.
  for (const std::string& line : infos) said = said || line.find("does nothing") != std::string::npos;
  EXPECT_TRUE(said);
}

// At 100 units a second, 7.2 s covers 720 units, exactly the width of the strip, so the wrap falls
// on the last frame. At 60 frames a second one frame moves about 1.7 units, which the tolerance of
// 2 allows for.
TEST_F(MenuSceneTest, CloudsDriftingLeftWrapOnceIn7Point2Seconds) {
  GameObject* strip = engine.CreateTemplate("Clouds");
  auto* clouds = strip->AddComponent<MenuCloudsManagement>();
  clouds->speed = -100;
  clouds->width = 720;
  auto* live = engine.Instantiate(*strip)->GetComponent<MenuCloudsManagement>();
  StepSeconds(7.2f);
  // 720 travelled left, one jump of 720 right: back at the start, nothing left over.
  EXPECT_NEAR(live->transform().position().x, 0, 2);
  // The travelled distance has to start over with the wrap as well. If it kept its 720, the next
  // wrap would come at the wrong moment.
  EXPECT_NEAR(live->distance, 0, 2);
}

// --- level selector ---

class LevelSelectorColours : public MenuSceneTest, public ::testing::WithParamInterface<int32_t> {};

// With the current level at 12, levels 0 to 11 have the finished colour, 12 the active one and 13
// to 39 the default. Buttons 0 to 12 can be pressed, and only button 12 carries the circle. With 0
// there is no finished level at all.
TEST_P(LevelSelectorColours, PassedCurrentAndLockedLevels) {
  const int32_t c = GetParam();
  SerializationManagement::SetCurrentLevel(c);
  Open("Level Selector");
  auto* selector = Find<LevelSelectorManagement>();
  ASSERT_EQ(selector->buttons.size(), 40u);
  for (int i = 0; i < 40; ++i) {
    UiImage* b = selector->buttons[size_t(i)].Get();
    Color want = i < c ? selector->finishedColor : (i == c ? selector->activeColor : selector->defaultColor);
    EXPECT_EQ(b->color, want) << "level " << i;
    EXPECT_EQ(b->gameObject().GetComponent<Button>()->interactable, i <= c) << "level " << i;
    bool circle = false;
    // The circle is looked for among the direct children of each button, so a second circle left
    // on another level is found too.
    for (Transform* child : b->transform().children()) circle = circle || child->gameObject().name() == "Select Circle";
    EXPECT_EQ(circle, i == c) << "level " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(NewStoreAndLevel12, LevelSelectorColours, ::testing::Values(0, 12));

// The two frames already run and these thirteen make 15, which is 0.25 s at 60 frames a second.
// The small tolerance allows for the scale not being sampled exactly at the peak.
TEST_F(MenuSceneTest, TheSelectCirclePulsesToOneAndAHalfAtAQuarterSecond) {
  Open("Level Selector");
  GameObject* circle = Object("Select Circle");
  ASSERT_NE(circle, nullptr);
  Step(13);  // 0.25 s after the pulse that started with the scene (two frames ago)
  EXPECT_NEAR(circle->transform().localScale().x, 1.5f, 0.04f);
}

// With level 3 reached, levels 0 to 3 are open and 7 is not. The call bypasses the disabled
// button, so the refusal must come from LoadLevel itself, and it must come before the chosen level
// is written to the store.
TEST_F(MenuSceneTest, ALockedLevelCannotBeChosen) {
  SerializationManagement::SetCurrentLevel(3);
  Open("Level Selector");
  Find<LevelSelectorManagement>()->LoadLevel(7);
  Step(60);
  EXPECT_EQ(Scene(), "Level Selector");
  EXPECT_FALSE(SaveSystem::HasKey(SerializationManagement::loadedLevel));
}

// The raw key is written directly to imitate a damaged save. There are 40 levels, so 77 becomes
// 39, the last index, and that button is shown as the current one.
TEST_F(MenuSceneTest, AStoredLevelOutOfRangeIsClampedAndLogged) {
  SaveSystem::SetInt(SerializationManagement::currentLevel, 77);
  Open("Level Selector");
  auto* selector = Find<LevelSelectorManagement>();
  EXPECT_EQ(selector->buttons[39]->color, selector->activeColor);
  EXPECT_FALSE(errors.empty());
}

// --- tank selector ---

class TankSelectorTest : public MenuSceneTest {
protected:
  // Progress that the screen shows on opening, such as coins or upgrade levels, has to be in the
  // store before this is called.
  TankSelectorManager* OpenSelector() {
    Open("Tank Selector");
    return Find<TankSelectorManager>();
  }
  bool AlertShown() { return Object("Money Alert")->shown(); }
};

// Tank 0 is owned from the start: it has no buy button, and its upgrade button reads "1" for the
// stored level 0. Tanks 1 to 3 can be bought at once, while 4 to 15 show the lock and keep their
// button disabled. Even a locked tank shows its price.
TEST_F(TankSelectorTest, ANewStoreOwnsTankZeroAndLocksTheLaterGroups) {
  auto* ts = OpenSelector();
  EXPECT_TRUE(SerializationManagement::Owned(0));
  EXPECT_FALSE(ts->tanks[0].buyButton->shown());
  EXPECT_EQ(ts->tanks[0].upgradeButton->FindInTree<Text>()->text, "1");
  for (int i = 1; i < 16; ++i) {
    const TankProperties& t = ts->tanks[size_t(i)];
    EXPECT_EQ(t.priceText->text, std::to_string(SerializationManagement::tanksPrices[size_t(i)]));
    EXPECT_EQ(t.buyButton->GetComponent<Button>()->interactable, i < 4) << i;
    EXPECT_EQ(t.lockIcon->shown(), i >= 4) << i;
  }
}

// The first attack costs 100, so 150 coins pay for one and leave 50. The second purchase must
// change neither the coins nor the count, and must raise the alert.
TEST_F(TankSelectorTest, AttackShopLimitsWith150Coins) {
  SerializationManagement::SetCoins(150);
  auto* ts = OpenSelector();
  ts->BuyAttack(0);
  EXPECT_EQ(SerializationManagement::Coins(), 50);
  EXPECT_EQ(SerializationManagement::GetAttacksCount(0), 1);
  EXPECT_FALSE(AlertShown());
  ts->BuyAttack(0);
  EXPECT_EQ(SerializationManagement::GetAttacksCount(0), 1);
  EXPECT_TRUE(AlertShown());
}

// With 1000 coins money cannot be the reason for a refusal, so the limits alone are tested: three
// of attack 0, and one of the last item. The money alert must stay hidden, as it would give the
// player the wrong reason.
TEST_F(TankSelectorTest, AFullStockRefusesSilentlyAndTheOneOffItemIsHeldOnce) {
  SerializationManagement::SetCoins(1000);
  SerializationManagement::SetAttacksCount(0, 3);
  auto* ts = OpenSelector();
  // The one-off item is the last counter, so its index follows the length of the list. Its count
  // is stored after the screen has opened, which means BuyAttack has to read the store at the
  // moment of purchase.
  const int last = int(ts->attacksCounters.size()) - 1;
  SerializationManagement::SetAttacksCount(last, 1);
  ts->BuyAttack(0);
  ts->BuyAttack(last);
  EXPECT_EQ(SerializationManagement::Coins(), 1000);
  EXPECT_EQ(SerializationManagement::GetAttacksCount(0), 3);
  EXPECT_EQ(SerializationManagement::GetAttacksCount(last), 1);
  EXPECT_FALSE(AlertShown());
}

// The stored level 9 is the last one that can still be upgraded, and 10 is the end. There the
// price becomes a dash and the button is disabled, so nothing can be bought past the maximum.
TEST_F(TankSelectorTest, LevelNineShowsTenAndLevelTenShowsMaxAndNoPrice) {
  SaveSystem::SetInt(SerializationManagement::IndexedKey(SerializationManagement::tankUpgradeLevel, 0), 9);
  auto* ts = OpenSelector();
  ts->UpgradeTank(0);
  EXPECT_EQ(ts->upgradeDetails.sessons[0].levelText->text, "10");
  EXPECT_TRUE(ts->upgradeDetails.upgradeButton->interactable);
  // The panel is closed and opened again because it takes its level from the store when
  // UpgradeTank is called.
  ts->CancelUpgrade();
  SaveSystem::SetInt(SerializationManagement::IndexedKey(SerializationManagement::tankUpgradeLevel, 0), 10);
  ts->UpgradeTank(0);
  EXPECT_EQ(ts->upgradeDetails.sessons[0].levelText->text, "MAX");
  EXPECT_EQ(ts->upgradeDetails.priceText->text, "-");
  EXPECT_FALSE(ts->upgradeDetails.upgradeButton->interactable);
}

TEST_F(TankSelectorTest, BaseDamage30AtLevel3Shows39InThePreviewAndTheUpgradePanel) {
  SaveSystem::SetInt(SerializationManagement::IndexedKey(SerializationManagement::tankUpgradeLevel, 0), 3);
  auto* ts = OpenSelector();
  // The base damage is replaced once the screen is open, so the expected 30 + 3 × 3 = 39 does not
  // depend on the tank's own figure. Both panels must read this list when they open.
  ts->damages[0] = 30;
  ts->EnablePreview(0);
  EXPECT_EQ(ts->previewDetails.damageText->text, "Damage: 39");
  ts->DisablePreview();
  ts->UpgradeTank(0);
  EXPECT_EQ(ts->upgradeDetails.damageText->text, "39");
}

// Back works one layer at a time: the first press closes the preview and clears its selection to
// -1, and only the second leaves the screen.
TEST_F(TankSelectorTest, BackWithThePreviewOpenClosesOnlyThePreview) {
  auto* ts = OpenSelector();
  ts->EnablePreview(2);
  ts->Back();
  EXPECT_FALSE(ts->previewDetails.Enabled());
  EXPECT_EQ(ts->previewDetails.selected, -1);
  // The wait gives an unwanted scene change time to show itself. The same 60 frames are enough for
  // the real change further down.
  Step(60);
  EXPECT_EQ(Scene(), "Tank Selector");
  Find<TankSelectorManager>()->Back();
  Step(60);
  EXPECT_EQ(Scene(), "Level Selector");
}

// Tanks run from 0 to 15, so 16 is the first index past the end, and -1 and 99 lie well outside.
// The coins would pay for a purchase, so the range check has to stop it. Each call logs exactly
// one error, three in all.
TEST_F(TankSelectorTest, ButtonArgumentsOutOfRangeDoNothing) {
  SerializationManagement::SetCoins(100000);
  auto* ts = OpenSelector();
  ts->BuyTank(16);
  ts->BuyAttack(-1);
  ts->SelectTank(99);
  EXPECT_EQ(SerializationManagement::Coins(), 100000);
  EXPECT_EQ(errors.size(), 3u);
}

// Neighbours are compared by index and strictly, so two tanks with equal health or damage fail as
// well.
TEST_F(TankSelectorTest, TanksRiseInStrengthWithTheirPrice) {
  auto* ts = OpenSelector();
  ASSERT_EQ(ts->healths.size(), 16u);
  for (size_t i = 1; i < 16; ++i) {
    EXPECT_GT(ts->healths[i], ts->healths[i - 1]) << i;
    EXPECT_GT(ts->damages[i], ts->damages[i - 1]) << i;
  }
}

// A tank without features gets a sentence of its own instead of an empty label. Tank 12 shows the
// order of the list and that numbers are added only to some entries: its escorts have none, while
// tank 15 reads "Escorts x3".
TEST_F(TankSelectorTest, ThePreviewNamesEachTanksGunFeatures) {
  auto* ts = OpenSelector();
  ts->EnablePreview(0);
  EXPECT_EQ(ts->previewDetails.featuresText->text, "No extra weapons");
  ts->DisablePreview();
  ts->EnablePreview(12);
  EXPECT_EQ(ts->previewDetails.featuresText->text, "Second gun x6, Metal ball, Blades x4, Electric field, Escorts");
}

// --- garage ---

TEST_F(MenuSceneTest, AGarageWithoutTheUpgradeScreenLoadsTheLevelAfterItsDuration) {
  SerializationManagement::SetSelectedTank(40);  // damaged: clamped to the last tank
  Open("Garage 0");
  // The two checks bracket the change: after 2 s the garage must still be there, and after 3 s in
  // all the level must have come up, with the fade included. The error expected at the end comes
  // from the tank number 40, as the tanks stop at 15.
  StepSeconds(2.0f);
  EXPECT_EQ(Scene(), "Garage 0");
  StepSeconds(1.0f);  // the fade of 0.5 s
  EXPECT_EQ(Scene(), "Level 0");
  EXPECT_FALSE(errors.empty());
}

// Each garage is opened with a different tank, so a text fixed in one scene or a label not
// connected in another is caught.
TEST_F(MenuSceneTest, EveryGarageNamesTheChosenTanksGunFeatures) {
  struct Case { const char* garage; int32_t tank; const char* words; } cases[] = {
      {"Garage 0", 1, "Second gun x2"},
      {"Garage 1", 5, "Second gun x4, Blades x2"},
      {"Garage 2", 8, "Second gun x4, Metal ball, Blades x3, Electric field"},
      {"Garage 3", 15, "Second gun x6, Metal ball, Blades x5, Electric field, Escorts x3"}};
  for (const Case& c : cases) {
    // The trace adds the garage's name to failures, which would otherwise all point at the same
    // lines of the loop.
    SCOPED_TRACE(c.garage);
    SerializationManagement::SetSelectedTank(c.tank);
    Open(c.garage);
    const GarageManagement* garage = Find<GarageManagement>();
    ASSERT_TRUE(garage && garage->featuresText);
    EXPECT_EQ(garage->featuresText->text, c.words);
    // The label itself may be on while a parent is hidden, so visibility is asked for the whole
    // tree above it.
    EXPECT_TRUE(garage->featuresText->gameObject().visibleInTree());
  }
}

} // namespace
} // namespace tf::test

namespace tf::test {
namespace {

// --- music, services, leaving a level ---

TEST_F(MenuSceneTest, OneMenuMusicAcrossTheMenusGoneInALevelAndBackAfterIt) {
  // The music starts in the preload scene and must be the very same object in each menu, so that
  // it plays on without starting again. The count of one also catches a duplicate that a scene
  // brings along.
  Open("Preload");
  MenuMusicManager* first = MenuMusicManager::Instance();
  ASSERT_NE(first, nullptr);
  for (const char* scene : {"Main Menu", "Level Selector", "Tank Selector"}) {
    Open(scene);
    EXPECT_EQ(MenuMusicManager::Instance(), first) << scene;
    EXPECT_EQ(engine.FindAll<MenuMusicManager>().size(), 1u) << scene;
  }
  SerializationManagement::SetLoadedLevel(0);
  Open("Level 0");
  EXPECT_EQ(MenuMusicManager::Instance(), nullptr);
  Open("Main Menu");
  // Only the presence of an instance is checked here. The first one went away with the level, so
  // its old pointer must not be compared or used any more.
  ASSERT_NE(MenuMusicManager::Instance(), nullptr);
  EXPECT_EQ(engine.FindAll<MenuMusicManager>().size(), 1u);
}

TEST_F(MenuSceneTest, ThePrivacyPolicyOpensAConfiguredAddressOrElseTheShippedPage) {
  Open("Main Menu");
  // An opened address is recognised by its info line in the log, so the test does not depend on a
  // real browser.
  auto opened = [this](const std::string& address) {
    for (const std::string& line : infos)
      if (line.find("Open " + address) != std::string::npos) return true;
    return false;
  };
  Find<MainMenuManager>()->PrivacyPolicy();  // nothing configured: the page shipped with the game
  PrivacyPage* page = engine.FindFirst<PrivacyPage>();
  ASSERT_NE(page, nullptr);
  EXPECT_GT(page->lines().size(), size_t(page->visibleLines())) << "the shipped text fills more than one page";
  // The shipped page is closed first, so that the next call starts from the plain menu.
  page->Close();
  Step(1);
  MenuServices::Install({.privacyPolicyAddress = [] { return std::string("https://example.org/p"); }});
  Find<MainMenuManager>()->PrivacyPolicy();
  EXPECT_TRUE(opened("https://example.org/p"));
  // It opens through the web links, which launch web addresses only.
  MenuServices::Install({.privacyPolicyAddress = [] { return std::string("file:///etc/passwd"); }});
  Find<MainMenuManager>()->PrivacyPolicy();
  // The installed services outlive the menu object. Putting back the empty set keeps this address
  // out of the tests that follow.
  MenuServices::Install({});
  EXPECT_FALSE(opened("file:///etc/passwd"));
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("only http and https"), std::string::npos) << errors.back();
}

// Leaving has to win over a pause that is still under way. If the panel's end took effect after
// the scene change, the menu would come up with time scale 0 and stand still.
TEST_F(MenuSceneTest, MenuPressedAsThePausePanelOpensStillLeadsToTheMenu) {
  SerializationManagement::SetLoadedLevel(0);
  Open("Level 0");
  GameManagement* level = GameManagement::Instance();
  level->Pause();
  Step(5);  // the panel is still growing; its end would freeze the game
  level->LoadMenuScene();
  Step(60);
  EXPECT_EQ(Scene(), "Main Menu");
  EXPECT_EQ(Time::timeScale(), 1);
}

} // namespace
} // namespace tf::test

namespace tf::test {
namespace {

TEST_F(MenuSceneTest, ScriptsTurnTheBotOnAndOff) {
  // The engine owns the system, and the plain pointer is kept only to switch the bot. The system
  // is added before the level opens, and no bot runs until it is asked for.
  LevelRunSystem* run = engine.Add(std::make_unique<LevelRunSystem>(LevelRunOptions{}));
  SerializationManagement::SetLoadedLevel(0);
  Open("Level 0");
  EXPECT_EQ(Object("Autoplay"), nullptr);
  run->SetBot(true);
  // The switch takes effect within the next frames, not inside the call, so both directions are
  // checked after two steps.
  Step(2);
  EXPECT_NE(Object("Autoplay"), nullptr);
  run->SetBot(false);
  Step(2);
  EXPECT_EQ(Object("Autoplay"), nullptr);
}

} // namespace
} // namespace tf::test

namespace tf::test {
namespace {

class UpgradeScreenTest : public MenuSceneTest {
protected:
  // The upgrade screen sits hidden in the tank selector's scene, so it is shown first and then
  // enabled to fill in its figures. The tank, its level and the coins must be in the store before
  // this call.
  UpgradeManagement* OpenScreen() {
    Open("Tank Selector");
    GameObject* screen = Object("Upgrade Screen");
    screen->SetShown(true);
    auto* upgrade = screen->GetComponent<UpgradeManagement>();
    upgrade->Enable();
    return upgrade;
  }
  // The alert is reached through the screen's own reference. A search by name could find the
  // "Money Alert" of the tank selector, which is open in the same scene.
  static bool AlertShown(UpgradeManagement& screen) { return screen.moneyAlert->text->gameObject().shown(); }
};

// The price of 100 is taken at once, while the button stays hidden as long as the effects play, so
// a second press cannot pay twice. The new numbers are checked when the button is back: 20 × 1.1 =
// 22.
TEST_F(UpgradeScreenTest, AnUpgradePlaysItsEffectsThenShowsTheNewNumbers) {
  SerializationManagement::SetCoins(1000);
  UpgradeManagement* screen = OpenScreen();
  EXPECT_EQ(screen->tankLevel->text, "1");
  screen->Upgrade();
  EXPECT_EQ(SerializationManagement::Coins(), 900);
  EXPECT_FALSE(screen->upgradeButton->shown());
  EXPECT_TRUE(screen->upgradeEffects[0]->gameObject().shown());
  StepSeconds(2.1f);
  EXPECT_TRUE(screen->upgradeButton->shown());
  EXPECT_EQ(screen->tankLevel->text, "2");
  EXPECT_EQ(screen->damageText->text, "22");  // tank 0's own 20, one upgrade up
}

// The garage showed one fixed set of base numbers (tank 0's) for every tank: tank 2 at its fourth
// level read 26 / 1300, below its own base of 34 / 1400. It shows what the selector shows.
TEST_F(UpgradeScreenTest, EachTankShowsItsOwnFiguresAsTheSelectorDoesAndTheNextGain) {
  // The tank index 1 is the second tank, and the stored level 3 is shown as its fourth.
  SaveSystem::SetInt(SerializationManagement::IndexedKey(SerializationManagement::tankUpgradeLevel, 1), 3);
  SerializationManagement::BuyTank(1);
  SerializationManagement::SetSelectedTank(1);
  SerializationManagement::SetCoins(0);
  UpgradeManagement* screen = OpenScreen();
  EXPECT_EQ(screen->tankLevel->text, "4");
  // Fractions are dropped, not rounded: 34 × 1.3 = 44.2 shows as 44, and 34 × 1.4 = 47.6 counts as
  // 47, which makes the gain 3. Health comes out even, with 1400 × 1.3 = 1820 and a tenth of the
  // base, 140, as the next gain.
  EXPECT_EQ(screen->damageText->text, "44");
  EXPECT_EQ(screen->healthText->text, "1820");
  EXPECT_EQ(screen->damageGainText->text, "+3");   // 47 at the fifth level
  EXPECT_EQ(screen->healthGainText->text, "+140");
  EXPECT_EQ(screen->priceText->text, Counter::ExactNumberToString(SerializationManagement::GetUpgradePrice(1, 3)));
  auto* selector = Engine::Current().FindFirst<TankSelectorManager>();
  ASSERT_NE(selector, nullptr);
  // Both panels live in the same scene, so the selector's text for this tank can be compared
  // directly with that of the upgrade screen.
  selector->UpgradeTank(1);
  EXPECT_EQ(selector->upgradeDetails.damageText->text, screen->damageText->text);
  EXPECT_EQ(selector->upgradeDetails.healthText->text, screen->healthText->text);
}

// Coins are checked before the maximum level, so a player with 10 coins gets the alert even where
// no upgrade is left, and nothing is charged.
TEST_F(UpgradeScreenTest, AtLevelTenTooTheAlertAnswersTooFewCoins) {
  SaveSystem::SetInt(SerializationManagement::IndexedKey(SerializationManagement::tankUpgradeLevel, 0), 10);
  SerializationManagement::SetCoins(10);
  UpgradeManagement* screen = OpenScreen();
  EXPECT_EQ(screen->tankLevel->text, "MAX");
  screen->Upgrade();
  EXPECT_TRUE(AlertShown(*screen));
  EXPECT_EQ(SerializationManagement::Coins(), 10);
}

TEST_F(UpgradeScreenTest, BackRemovesTheScreenAndReturnsToTheTankSelector) {
  UpgradeManagement* screen = OpenScreen();
  // The scene has the same name before and after Back, so the name alone proves little. The
  // reference turns empty once its object is destroyed, which a plain pointer could not show.
  Ref<UpgradeManagement> ref(screen);
  screen->Back();
  Step(60);
  EXPECT_EQ(Scene(), "Tank Selector");
  EXPECT_FALSE(ref);
}

} // namespace
} // namespace tf::test

namespace tf::test {
namespace {

// Two timelines in a scene, or none, would both fail the count. Only managers that belong to the
// active scene are counted, because objects kept alive across scene loads are found by the search
// as well.
TEST_F(MenuSceneTest, EveryMenuSceneRunsOnItsOwnOneTimeline) {
  SerializationManagement::SetCoins(0);
  for (const char* scene : {"Preload", "gdbr", "Main Menu", "Level Selector", "Tank Selector", "Garage 0", "Garage 3"}) {
    ASSERT_TRUE(engine.LoadSceneNow(scene)) << scene;
    Step(1);
    size_t inScene = 0;
    for (EventManager* m : engine.FindAll<EventManager>())
      if (m->gameObject().scene() == &engine.activeScene()) ++inScene;
    EXPECT_EQ(inScene, 1u) << scene;
  }
}

} // namespace
} // namespace tf::test
