/*
 * Fills a level from a table entry and runs it from the countdown to the end line. OnCreate lets
 * the base controller set up first, then LevelLoader clones the chosen generators and backgrounds
 * into the manager's lists, which the later steps work on. Timed events then switch the enemy
 * generators on, stop them for the finale and scroll the end line down until the tank is past it.
 * The run-flow overrides call the base first and carry its halts and resumes over to generators
 * and backgrounds.
 */
#include "levelrun/level_manager.h"

#include <stdexcept>

#include <fmt/format.h>

#include "enemies/enemy.h"
#include "player/object_tags.h"
#include "player/player.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/physics/collider.h"
#include "runtime/ui/button.h"
#include "runtime/ui/slider.h"
#include "runtime/ui/text.h"
#include "save/serialization_management.h"
#include "timeline/event_manager.h"
#include "widgets/fade_effect.h"
#include "world/background_management.h"
#include "world/stuff_generator.h"

namespace tf {

TF_REGISTER_COMPONENT(LevelLoader)
TF_REGISTER_COMPONENT(LevelManager)

namespace {
}

// --- LevelLoader ---

void LevelLoader::LoadLevel(LevelManager& manager, int level) {
  // Tested before the lists are cleared, so a bad index leaves the manager as it was. The negative
  // test comes first because the cast to size_t would turn -1 into a huge number.
  if (level < 0 || size_t(level) >= levels.size())
    throw std::out_of_range(fmt::format("LevelLoader on '{}': level {} is not in the table of {} levels",
                                        gameObject().name(), level, levels.size()));
  const LevelProperties& properties = levels[size_t(level)];
  manager.enemiesGenerators.clear();
  manager.pickupGenerators.clear();
  manager.bgManagement.clear();
  if (const GameObject* generators = properties.generators.Get()) {
    GameObject* clone = Instantiate(*generators, Vec3{0, 0, 0}, Quat::Identity());
    for (StuffGenerator* g : clone->FindAllInTree<StuffGenerator>(true)) {
      // The tag alone decides the list. A generator with neither tag lands in neither, so the
      // manager's pauses and the finale do not reach it.
      if (g->gameObject().CompareTag("EnemiesGenerator")) manager.enemiesGenerators.emplace_back(g);
      else if (g->gameObject().CompareTag("PickupsGenerator")) manager.pickupGenerators.emplace_back(g);
    }
  }
  if (const GameObject* backgrounds = properties.backgrounds.Get()) {
    GameObject* clone = Instantiate(*backgrounds, Vec3{0, 0, 0}, Quat::Identity());
    // The order found matters: the first background sets the speed of the start and end lines.
    for (BackgroundManagement* b : clone->FindAllInTree<BackgroundManagement>(true))
      manager.bgManagement.emplace_back(b);
  }
}

// --- LevelManager ---

LevelManager* LevelManager::Current() { return dynamic_cast<LevelManager*>(GameManagement::Instance()); }

// The first background's speed times the global factor, so that the lines scroll with the ground.
// It ignores whether the background is moving; without a background it is 0 and the lines stand
// still.
float LevelManager::LineSpeed() const {
  if (bgManagement.empty() || !bgManagement.front()) return 0;
  return bgManagement.front()->speed * SerializationManagement::speed;
}

// Unlike LineSpeed, without the global factor, and with nullopt to tell a missing background from
// one of speed 0.
std::optional<float> LevelManager::GroundSpeed() const {
  if (bgManagement.empty() || !bgManagement[0]) return std::nullopt;
  return bgManagement[0]->speed;
}

void LevelManager::OnCreate() {
  GameManagement::OnCreate();
  if (levelLoader) levelLoader->LoadLevel(*this, SerializationManagement::LoadedLevel());
  else Log::Error("LevelManager on '{}': no levelLoader, so the level has no contents", gameObject().name());
  if (endLine) endLine->gameObject().SetShown(false);

  // Generators stay off until their own hold event ends, instantiateDelay seconds from now.
  for (const Ref<StuffGenerator>& g : enemiesGenerators)
    if (g) g->generating = false;
  Ref<LevelManager> self(this);
  for (const Ref<StuffGenerator>& g : enemiesGenerators) {
    Ref<StuffGenerator> generator = g;
    auto hold = EventManager::GetInstance().AddEvent(this, UpdateMethod::Update, instantiateDelay, nullptr,
                                                     [self, generator](TemporaryEvent& e) {
                                                       if (generator) generator->generating = true;
                                                       if (self) self->RemoveFromTimeline(e);
                                                     });
    // On the timeline the hold stops counting during a pause; its end callback takes it off again.
    eventsOnTimeline.push_back(hold);
  }
  // Counts from the same moment as the holds: with instantiateDelay 3 and generatorsDuration 60,
  // enemies are generated for about 57 seconds.
  auto finale = EventManager::GetInstance().AddEvent(this, UpdateMethod::Update, generatorsDuration, nullptr,
                                                     [self](TemporaryEvent& e) {
                                                       if (!self) return;
                                                       self->RemoveFromTimeline(e);
                                                       self->StartFinale();
                                                     });
  eventsOnTimeline.push_back(finale);
  // Comes after LoadLevel because it pauses the backgrounds that the loader has just listed.
  HandleTimer();
}

void LevelManager::StartFinale() {
  if (!User()) return;
  for (const Ref<StuffGenerator>& g : enemiesGenerators)
    if (g) g->generating = false;
  for (const Ref<StuffGenerator>& g : pickupGenerators)
    if (g) g->generating = false;
  // Without an end line the generators are still stopped, but finaleStarted is not set here.
  if (!endLine) return;
  endLine->gameObject().SetShown(true);
  finaleStarted = true;
  Ref<Transform> line = endLine;
  Ref<LevelManager> self(this);
  // Moves the line down by speed times frame time: at 4 units per second, 5 seconds cover 20
  // units. The win test follows each step, so it sees the new position.
  auto move = EventManager::GetInstance().AddEvent(
      this, UpdateMethod::Update, endLineSeconds,
      [self, line](TemporaryEvent& e) {
        if (!self || !line) return;
        line->SetPosition(line->position() + Vec3{0, -self->LineSpeed() * e.DeltaTime(), 0});
        self->WinIfTheTankIsPastTheEndLine();
      },
      [self](TemporaryEvent& e) {
        if (self) self->RemoveFromTimeline(e);
      });
  eventsOnTimeline.push_back(move);
}

void LevelManager::WinIfTheTankIsPastTheEndLine() {
  if (won || lost || !endLine) return;
  Player* tank = User();
  // A halt hides the tank, and a hidden tank must not win.
  if (!tank || !tank->gameObject().visibleInTree()) return;
  // Tops and bottoms of the colliders where there are some (the trigger's exit comes when they part),
  // else the positions. The margin leaves an ordinary crossing to the exit, which comes first.
  constexpr float kMargin = 0.5f;  // units
  const auto* lineBox = endLine->gameObject().GetComponent<Collider>();
  const auto* tankBox = tank->gameObject().FindInTree<Collider>();
  const float lineTop = lineBox ? lineBox->boundsMax().y : endLine->position().y;
  const float tankBottom = tankBox ? tankBox->boundsMin().y : tank->transform().position().y;
  // With the tank's bottom at -8, a line top of -8.6 wins and one of -8.4 does not yet.
  if (lineTop < tankBottom - kMargin) EnableCongratulationsPanel();
}

void LevelManager::HandleTimer() {
  GameManagement::HandleTimer();
  PauseBackgrounds();
  // The method is asked for by a string, so the compiler will not notice a rename.
  Invoke("MoveBackgrounds", startDelay);
  Ref<Transform> line = startLine;
  Ref<LevelManager> self(this);
  EventManager::GetInstance().AddEvent(
      this, UpdateMethod::Update, startLineSeconds,
      [self, line](TemporaryEvent& e) {
        if (self && line) line->SetPosition(line->position() + Vec3{0, -self->LineSpeed() * e.DeltaTime(), 0});
      },
      [line](TemporaryEvent&) {
        if (line) Destroy(&line->gameObject());
      });
}

// The base calls this virtual method for pause, resume, win and revival, so generators and
// backgrounds follow in each case.
void LevelManager::SwitchGameStatus(bool state, bool handlePauseMenu) {
  GameManagement::SwitchGameStatus(state, handlePauseMenu);
  SwitchGeneratorsStatues(state);
  for (const Ref<BackgroundManagement>& b : bgManagement)
    if (b) b->moving = state;
}

// A repeated call is harmless: the base returns at once when already lost, and the rest only sets
// the same halted state again.
void LevelManager::Lose() {
  GameManagement::Lose();
  SwitchGeneratorsStatues(false);
  PauseBackgrounds();
}

void LevelManager::EnableCongratulationsPanel() {
  GameManagement::EnableCongratulationsPanel();
  PauseBackgrounds();
}

// Uses SetPaused and leaves generating alone, so a resume does not switch on a generator that is
// still held or that the finale has stopped.
void LevelManager::SwitchGeneratorsStatues(bool state) {
  for (const Ref<StuffGenerator>& g : enemiesGenerators)
    if (g) g->SetPaused(!state);
  for (const Ref<StuffGenerator>& g : pickupGenerators)
    if (g) g->SetPaused(!state);
}

void LevelManager::PauseBackgrounds() {
  for (const Ref<BackgroundManagement>& b : bgManagement)
    if (b) b->moving = false;
}

void LevelManager::MoveBackgrounds() {
  for (const Ref<BackgroundManagement>& b : bgManagement)
    if (b) b->moving = true;
}

// Reaches the enemies that exist at the time of the call; one created later is not touched.
void LevelManager::StopEnemies() {
  for (const Ref<StuffGenerator>& g : enemiesGenerators)
    if (g) g->generating = false;
  for (Enemy* e : Engine::Current().FindAll<Enemy>()) e->moving = false;
}

// Sets generating whatever it was before, so a call during the start hold or after StartFinale
// switches the enemy generators back on.
void LevelManager::MoveEnemies() {
  for (const Ref<StuffGenerator>& g : enemiesGenerators)
    if (g) g->generating = true;
  for (Enemy* e : Engine::Current().FindAll<Enemy>()) e->moving = true;
}

} // namespace tf
