/*
 * Owns the scenes, systems and live components and advances them one frame at a time. Frame scales
 * the time, gives systems their input, runs the fixed steps that have fallen due, and then goes
 * through the start, update and render passes. Destruction, scene switching and list compaction
 * follow once those passes are over. Creating an engine makes it the current one, and destroying
 * it restores its predecessor.
 */
#include "runtime/core/engine.h"

#include <atomic>
#include <stdexcept>

#include "runtime/core/guarded_call.h"
#include "runtime/core/random.h"

namespace tf {
namespace {

Engine* g_current = nullptr;
std::atomic<uint64_t> g_engineSerials{0};

} // namespace

Engine::Engine(EngineConfig config) : config_(config), serial_(g_engineSerials.fetch_add(1) + 1) {
  previous_ = g_current;
  g_current = this;
  Random::Seed(config_.seed);
  active_ = std::make_unique<Scene>("Untitled", -1, true);
  persistent_ = std::make_unique<Scene>("Persistent", -1, true);
  templates_ = std::make_unique<Scene>("Templates", -1, false);
}

Engine::~Engine() {
  serial_ = 0;  // systems looked up while the engine goes are searched, never taken from what was kept
  // Tear down in a defined order: game objects first (their OnDestroy may use systems), then systems.
  for (Scene* s : {active_.get(), persistent_.get(), templates_.get()}) {
    // A copy, so the loop stays valid if destroying a root changes the scene's own list.
    std::vector<GameObject*> roots = s->roots();
    for (GameObject* r : roots) DestroyNow(r);
  }
  FlushDestruction();
  // Suspended coroutines go while objects_ and systems_ still exist, since locals in their frames
  // may refer to either.
  for (RoutineEntry& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  objects_.clear();
  systems_.clear();
  g_current = previous_;
}

Engine& Engine::Current() {
  // Checked in every build: without an engine there is nothing to create, find or time.
  if (!g_current)
    throw std::logic_error("No Engine exists: game objects, scenes, time and routines need one; create an Engine "
                           "first (the app and the test harness do)");
  return *g_current;
}
Engine* Engine::TryCurrent() { return g_current; }

// ---------------------------------------------------------------- the frame

void Engine::RunPhase(void (Component::*phase)(), ComponentPhase bit, const char* phaseName) {
  // Indexing with a fresh size() survives a callback that grows live_; a null entry is a hole
  // waiting for CompactLive.
  for (size_t i = 0; i < live_.size(); ++i) {
    Component* c = live_[i];
    if (!c || !(c->phases_ & bit) || !c->started_ || !c->enabled_ || !c->owner_->visibleInTree_) continue;
    CallGuarded(c, phaseName, [&] { (c->*phase)(); });
  }
}

void Engine::RunStarts() {
  std::vector<ObjectId> waiting;
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    // The queue holds ids, so a component destroyed while waiting resolves to null and drops out.
    // Inactive ones stay queued for a later frame.
    auto* c = static_cast<Component*>(Object::Resolve(pendingStart_[i]));
    if (!c || c->started_) continue;
    if (!c->isActiveAndEnabled()) {
      waiting.push_back(pendingStart_[i]);
      continue;
    }
    c->started_ = true;
    CallGuarded(c, "Start", [&] { c->Start(); });
  }
  pendingStart_ = std::move(waiting);
}

void Engine::RunFixedStep() {
  inFixedStep_ = true;
  RunPhase(&Component::FixedUpdate, kFixedUpdatePhase, "FixedUpdate");
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnPhysicsStep(config_.fixedStep);
  inFixedStep_ = false;
}

void Engine::CompactLive() {
  if (liveHoles_ == 0) return;
  size_t out = 0;
  for (size_t i = 0; i < live_.size(); ++i) {
    if (!live_[i]) continue;
    // With live_ = {A, null, B}, out is 1 when i reaches 2, so B moves to position 1 and its
    // liveIndex_ must follow.
    live_[i]->liveIndex_ = int32_t(out);
    live_[out++] = live_[i];
  }
  live_.resize(out);
  liveHoles_ = 0;
}

void Engine::Frame(float unscaledSeconds) {
  unscaledDeltaTime_ = unscaledSeconds;
  deltaTime_ = double(unscaledSeconds) * timeScale_;
  unscaledTime_ += unscaledDeltaTime_;
  time_ += deltaTime_;

  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnInput();

  accumulator_ += deltaTime_;
  const double step = config_.fixedStep;
  // With a step of 0.02 and 0.05 accumulated, two steps run and 0.01 carries over. The 1e-9
  // accepts a sum that rounding left just short of a step. A step that sets timeScale_ to 0 ends
  // the loop.
  while (timeScale_ > 0 && accumulator_ + 1e-9 >= step) {
    accumulator_ -= step;
    RunFixedStep();
  }
  // That tolerance can leave a tiny negative remainder.
  if (accumulator_ < 0) accumulator_ = 0;

  // Runs after the fixed steps, so a component gets Start before its first Update, and its first
  // FixedUpdate comes in a later frame.
  RunStarts();
  RunPhase(&Component::Update, kUpdatePhase, "Update");
  RunDelayedCalls();
  RunRoutines();
  RunPhase(&Component::LateUpdate, kLateUpdatePhase, "LateUpdate");
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnRender();

  FlushDestruction();
  SwitchScene();
  // Comes after destruction and the scene switch, so holes left by either are closed before the
  // next frame.
  CompactLive();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnEndOfFrame();
  ++frameCount_;
}

// ---------------------------------------------------------------- free functions

GameObject* Instantiate(const GameObject& original, std::optional<Vec3> position, std::optional<Quat> rotation,
                        Transform* parent) {
  return Engine::Current().Instantiate(original, position, rotation, parent);
}
void Destroy(Object* target, float delaySeconds) { Engine::Current().Destroy(target, delaySeconds); }
GameObject* CreateObject(std::string name, Transform* parent) { return Engine::Current().CreateObject(std::move(name), parent); }
void MarkPersistent(GameObject& root) { Engine::Current().MarkPersistent(root); }

} // namespace tf
