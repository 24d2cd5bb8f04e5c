#include "runtime/core/engine.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <typeinfo>

#include "runtime/core/guarded_call.h"
#include "runtime/core/log.h"
#include "runtime/core/random.h"
#include "runtime/core/scene_table.h"

namespace tf {
namespace {

Engine* g_current = nullptr;

} // namespace

Engine::Engine(EngineConfig config) : config_(config) {
  previous_ = g_current;
  g_current = this;
  Random::Seed(config_.seed);
  active_ = std::make_unique<Scene>("Untitled", -1, true);
  persistent_ = std::make_unique<Scene>("Persistent", -1, true);
  templates_ = std::make_unique<Scene>("Templates", -1, false);
}

Engine::~Engine() {
  // Tear down in a defined order: game objects first (their OnDestroy may use systems), then systems.
  for (Scene* s : {active_.get(), persistent_.get(), templates_.get()}) {
    std::vector<GameObject*> roots = s->roots();
    for (GameObject* r : roots) DestroyNow(r);
  }
  FlushDestruction();
  for (RoutineEntry& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  objects_.clear();
  systems_.clear();
  g_current = previous_;
}

Engine& Engine::Current() {
  assert(g_current && "no Engine exists: create one before using game objects");
  return *g_current;
}
Engine* Engine::TryCurrent() { return g_current; }

// ---------------------------------------------------------------- objects

GameObject* Engine::NewObject(std::string name, Scene* scene, Transform* parent) {
  auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), parent ? parent->gameObject().scene() : scene));
  GameObject* raw = object.get();
  raw->ownerIndex_ = objects_.size();
  objects_.push_back(std::move(object));
  auto transform = std::make_unique<Transform>();
  transform->owner_ = raw;
  raw->transform_ = transform.get();
  raw->components_.push_back(std::move(transform));
  if (parent) {
    raw->transform_->parent_ = parent;
    parent->children_.push_back(raw->transform_);
  } else {
    raw->scene_->roots_.push_back(raw);
  }
  return raw;
}

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
  GameObject* o = NewObject(std::move(name), active_.get(), parent);
  GameObject* p = o->Parent();
  RefreshActive(*o, p ? p->activeInHierarchy() : true);
  return o;
}

GameObject* Engine::CreateTemplate(std::string name, Transform* parent) {
  return NewObject(std::move(name), templates_.get(), parent);
}

void Engine::AttachComponent(GameObject& object, std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->owner_ = &object;
  object.components_.push_back(std::move(component));
  if (object.activeInHierarchy()) {
    Awaken(*c);
    if (c->enabled_ && !c->enabledCalled_ && object.activeInHierarchy()) {
      c->enabledCalled_ = true;
      CallGuarded(c, "OnEnable", [&] { c->OnEnable(); });
    }
  }
}

void Engine::Awaken(Component& c) {
  if (c.created_) return;
  c.created_ = true;
  c.liveIndex_ = int32_t(live_.size());
  live_.push_back(&c);
  pendingStart_.push_back(c.Id());
  CallGuarded(&c, "OnCreate", [&] { c.OnCreate(); });
}

void Engine::RefreshActive(GameObject& object, bool parentActive) {
  bool now = object.activeSelf_ && parentActive && object.scene_->live();
  if (now != object.activeInHierarchy_) {
    object.activeInHierarchy_ = now;
    // Index loops: callbacks may add components or children.
    for (size_t i = 0; i < object.components_.size(); ++i) {
      Component* c = object.components_[i].get();
      if (now) {
        Awaken(*c);
        if (c->enabled_ && !c->enabledCalled_ && object.activeInHierarchy_) {
          c->enabledCalled_ = true;
          CallGuarded(c, "OnEnable", [&] { c->OnEnable(); });
        }
      } else if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        StopRoutines(*c);
        CallGuarded(c, "OnDisable", [&] { c->OnDisable(); });
      }
    }
  }
  bool childParentActive = object.activeInHierarchy_;
  for (size_t i = 0; i < object.transform_->children_.size(); ++i)
    RefreshActive(object.transform_->children_[i]->gameObject(), childParentActive);
}

void Engine::SetSceneOfTree(GameObject& object, Scene* scene) {
  object.scene_ = scene;
  for (Transform* c : object.transform_->children_) SetSceneOfTree(c->gameObject(), scene);
}

void Engine::Reparent(Transform& child, Transform* parent, bool worldPositionStays) {
  if (parent == child.parent_) return;
  if (parent && parent->IsChildOf(&child)) {
    Log::Error("SetParent: '{}' cannot become a child of its own descendant '{}'", child.gameObject().name(),
               parent->gameObject().name());
    return;
  }
  ++hierarchyVersion_;
  Vec3 worldPos = child.position();
  Quat worldRot = child.rotation();
  Vec3 worldScale = child.lossyScale();
  GameObject& object = child.gameObject();
  if (child.parent_) {
    auto& siblings = child.parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), &child));
  } else {
    auto& roots = object.scene_->roots_;
    roots.erase(std::find(roots.begin(), roots.end(), &object));
  }
  child.parent_ = parent;
  Scene* scene = parent ? parent->gameObject().scene_ : object.scene_;
  if (parent) {
    parent->children_.push_back(&child);
  } else {
    // A child of the template store stays there; live objects become roots of the active scene
    // unless they are persistent.
    if (scene->live() && scene != persistent_.get()) scene = active_.get();
    scene->roots_.push_back(&object);
  }
  if (scene != object.scene_) SetSceneOfTree(object, scene);
  if (worldPositionStays) {
    child.SetPosition(worldPos);
    child.SetRotation(worldRot);
    Vec3 ps = parent ? parent->lossyScale() : Vec3{1, 1, 1};
    child.localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                         ps.z != 0 ? worldScale.z / ps.z : 0};
  }
  RefreshActive(object, parent ? parent->gameObject().activeInHierarchy() : true);
}

GameObject* Engine::CloneTree(const GameObject& source, Transform* parent, Scene* scene, CloneMap& map,
                              std::vector<std::pair<const Component*, Component*>>& pairs) {
  GameObject* copy = NewObject(source.name_, scene, parent);
  copy->tag_ = source.tag_;
  copy->activeSelf_ = source.activeSelf_;
  map.ids[source.Id()] = copy->Id();
  map.ids[source.transform_->Id()] = copy->transform_->Id();
  copy->transform_->localPosition_ = source.transform_->localPosition_;
  copy->transform_->localRotation_ = source.transform_->localRotation_;
  copy->transform_->localScale_ = source.transform_->localScale_;
  for (size_t i = 1; i < source.components_.size(); ++i) {
    const Component& from = *source.components_[i];
    const ComponentType& type = from.Type();
    if (!type.create) continue;
    std::unique_ptr<Component> c = type.create();
    c->owner_ = copy;
    c->enabled_ = from.enabled_;
    map.ids[from.Id()] = c->Id();
    pairs.emplace_back(&from, c.get());
    copy->components_.push_back(std::move(c));
  }
  for (Transform* child : source.transform_->children_)
    CloneTree(child->gameObject(), copy->transform_, scene, map, pairs);
  return copy;
}

GameObject* Engine::Instantiate(const GameObject& original, std::optional<Vec3> position, std::optional<Quat> rotation,
                                Transform* parent) {
  CloneMap map;
  std::vector<std::pair<const Component*, Component*>> pairs;
  GameObject* copy = CloneTree(original, parent, active_.get(), map, pairs);
  for (auto& [from, to] : pairs) from->Type().CopyFields(*from, *to, map);
  // The root is named as in common engines, so logs show which objects are clones.
  copy->name_ += "(Clone)";
  if (position) copy->transform_->SetPosition(*position);
  if (rotation) copy->transform_->SetRotation(*rotation);
  GameObject* p = copy->Parent();
  RefreshActive(*copy, p ? p->activeInHierarchy() : true);
  return copy;
}

void Engine::Destroy(Object* target, float delaySeconds) {
  if (!target) return;
  if (delaySeconds > 0) {
    ObjectId id = target->Id();
    Invoke(nullptr, delaySeconds, [this, id] { Destroy(Object::Resolve(id)); });
    return;
  }
  if (auto* o = dynamic_cast<GameObject*>(target)) {
    if (o->destroying_) return;
    o->destroying_ = true;
  } else if (auto* c = dynamic_cast<Component*>(target)) {
    if (c->destroying_) return;
    if (dynamic_cast<Transform*>(c)) {
      Log::Error("Destroy: a Transform cannot be destroyed on its own; destroy its object '{}' instead",
                 c->gameObject().name());
      return;
    }
    c->destroying_ = true;
  }
  destroyQueue_.push_back(target->Id());
}

void Engine::DestroyNow(Object* target) {
  if (auto* o = dynamic_cast<GameObject*>(target)) {
    o->destroying_ = true;
    destroyQueue_.push_back(o->Id());
  }
}

void Engine::FlushDestruction() {
  // Index loop: OnDisable/OnDestroy may destroy more objects; they are handled in this pass.
  for (size_t i = 0; i < destroyQueue_.size(); ++i) {
    Object* target = Object::Resolve(destroyQueue_[i]);
    if (!target) continue;
    if (auto* o = dynamic_cast<GameObject*>(target))
      DestroyObjectNow(*o);
    else if (auto* c = dynamic_cast<Component*>(target))
      DestroyComponentNow(*c);
  }
  destroyQueue_.clear();
}

void Engine::DestroyComponentNow(Component& c) {
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    StopRoutines(c);
    CallGuarded(&c, "OnDisable", [&] { c.OnDisable(); });
  }
  if (c.created_) CallGuarded(&c, "OnDestroy", [&] { c.OnDestroy(); });
  StopRoutines(c);
  if (c.liveIndex_ >= 0) {
    live_[size_t(c.liveIndex_)] = nullptr;
    ++liveHoles_;
  }
  auto& list = c.owner_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);
}

void Engine::DestroyObjectNow(GameObject& object) {
  // Hide first (OnDisable through the subtree), then OnDestroy, then free children-first.
  if (object.activeInHierarchy_) {
    object.activeSelf_ = false;
    RefreshActive(object, false);
  }
  object.VisitTree(true, [&](const GameObject& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
      Component* c = o.components_[i].get();
      c->destroying_ = true;
      if (c->created_) CallGuarded(c, "OnDestroy", [&] { c->OnDestroy(); });
    }
    return true;
  });
  if (Transform* p = object.transform_->parent_) {
    auto& siblings = p->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), object.transform_));
    object.transform_->parent_ = nullptr;
  } else {
    auto& roots = object.scene_->roots_;
    auto it = std::find(roots.begin(), roots.end(), &object);
    if (it != roots.end()) roots.erase(it);
  }
  DeleteTree(object);
}

void Engine::DeleteTree(GameObject& object) {
  std::vector<Transform*> children = object.transform_->children_;
  for (Transform* c : children) DeleteTree(c->gameObject());
  for (auto& c : object.components_) {
    StopRoutines(*c);
    if (c->liveIndex_ >= 0) {
      live_[size_t(c->liveIndex_)] = nullptr;
      ++liveHoles_;
    }
  }
  size_t index = object.ownerIndex_;
  std::unique_ptr<GameObject> owned = std::move(objects_[index]);
  if (index + 1 != objects_.size()) {
    objects_[index] = std::move(objects_.back());
    objects_[index]->ownerIndex_ = index;
  }
  objects_.pop_back();
  // `owned` frees the object and its components here; their handles turn null.
}

void Engine::MarkPersistent(GameObject& root) {
  if (root.transform_->parent_) {
    Log::Error("MarkPersistent: '{}' is not a root object; only roots survive scene loads (call it on its root)",
               root.name_);
    return;
  }
  if (root.scene_ == persistent_.get() || !root.scene_->live()) return;
  auto& roots = root.scene_->roots_;
  roots.erase(std::find(roots.begin(), roots.end(), &root));
  persistent_->roots_.push_back(&root);
  SetSceneOfTree(root, persistent_.get());
  root.persistent_ = true;
}

GameObject* Engine::FindObject(std::string_view name) const {
  GameObject* found = nullptr;
  for (const Scene* s : {active_.get(), persistent_.get()})
    for (GameObject* root : s->roots()) {
      root->VisitTree(true, [&](const GameObject& o) {
        if (o.name() == name && !o.IsBeingDestroyed()) found = const_cast<GameObject*>(&o);
        return found == nullptr;
      });
      if (found) return found;
    }
  return nullptr;
}

// ---------------------------------------------------------------- scenes

bool Engine::LoadScene(std::string_view name) {
  const SceneTable::Entry* e = SceneTable::Find(name);
  if (!e) {
    Log::Error("LoadScene: there is no scene named '{}'; the scenes are {}", name, SceneTable::NamesList());
    return false;
  }
  pendingScene_ = {e->name, e->buildIndex};
  return true;
}

bool Engine::LoadScene(int buildIndex) {
  const SceneTable::Entry* e = SceneTable::Find(buildIndex);
  if (!e) {
    Log::Error("LoadScene: there is no scene with build index {}; the scenes are {}", buildIndex, SceneTable::NamesList());
    return false;
  }
  pendingScene_ = {e->name, e->buildIndex};
  return true;
}

bool Engine::LoadSceneNow(std::string_view name) {
  if (!LoadScene(name)) return false;
  SwitchScene();
  return true;
}

void Engine::SwitchScene() {
  if (!pendingScene_) return;
  auto [name, index] = *pendingScene_;
  pendingScene_.reset();
  std::unique_ptr<Scene> old = std::move(active_);
  active_ = std::make_unique<Scene>(name, index, true);
  std::vector<GameObject*> roots = old->roots();
  for (GameObject* r : roots) DestroyNow(r);
  FlushDestruction();
  // Objects created while the old scene was torn down went to the new one (active_), as intended.
  BuildScene(name, index);
}

void Engine::BuildScene(const std::string& name, int) {
  const SceneTable::Entry* e = SceneTable::Find(name);
  if (e) {
    try {
      SceneTable::Build(*e, *active_);
    } catch (const std::exception& ex) {
      Log::Error("Building scene '{}' failed: {}", name, ex.what());
    }
  }
  Log::Info("Scene \"{}\" loaded", name);
  for (size_t i = 0; i < sceneLoaded_.size(); ++i) sceneLoaded_[i](*active_);
}

// ---------------------------------------------------------------- delayed calls and routines

void Engine::Invoke(Object* owner, float delaySeconds, std::function<void()> call) {
  delayed_.push(DelayedCall{time_ + std::max(0.0f, delaySeconds), delayedSequence_++, owner ? owner->Id() : ObjectId{},
                            owner != nullptr, std::move(call)});
}

void Engine::RunDelayedCalls() {
  // Only calls registered before this pass run in it; a call with delay 0 made now runs next frame.
  uint64_t limit = delayedSequence_;
  std::vector<DelayedCall> later;
  while (!delayed_.empty() && delayed_.top().due <= time_ + 1e-9) {
    DelayedCall d = delayed_.top();
    delayed_.pop();
    if (d.sequence >= limit) {
      later.push_back(std::move(d));
      continue;
    }
    if (d.hasOwner && !Object::Resolve(d.owner)) continue;
    try {
      d.call();
    } catch (const std::exception& e) {
      Log::Error("Delayed call failed: {}", e.what());
    }
  }
  for (DelayedCall& d : later) delayed_.push(std::move(d));
}

void Engine::StartRoutine(Component& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return;
  RoutineEntry entry{owner.Id(), h};
  bool finished = false;
  ResumeRoutine(entry, finished);
  if (finished) return;
  h.promise().framesLeft = std::max(1, h.promise().framesLeft);
  routines_.push_back(entry);
}

void Engine::ResumeRoutine(RoutineEntry& entry, bool& finished) {
  entry.handle.resume();
  auto& p = entry.handle.promise();
  if (p.failure) {
    try {
      std::rethrow_exception(p.failure);
    } catch (const std::exception& e) {
      auto* owner = static_cast<Component*>(Object::Resolve(entry.owner));
      Log::Error("Routine of {} failed: {}", owner ? owner->Type().name : "a destroyed component", e.what());
    } catch (...) {
      Log::Error("Routine failed with a non-standard exception");
    }
  }
  finished = entry.handle.done();
  if (finished) {
    entry.handle.destroy();
    entry.handle = {};
  }
}

void Engine::StopRoutines(Component& owner) {
  for (RoutineEntry& r : routines_)
    if (r.owner == owner.Id() && r.handle) {
      r.handle.destroy();
      r.handle = {};
    }
}

void Engine::RunRoutines() {
  size_t count = routines_.size();  // routines started during this pass wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    RoutineEntry& r = routines_[i];
    if (!r.handle) continue;
    auto* owner = static_cast<Component*>(Object::Resolve(r.owner));
    if (!owner || !owner->gameObject().activeInHierarchy()) {
      r.handle.destroy();
      r.handle = {};
      continue;
    }
    auto& p = r.handle.promise();
    if (p.framesLeft > 0 && --p.framesLeft > 0) continue;
    if (p.wait == Routine::promise_type::Wait::Seconds && time_ + 1e-9 < p.resumeAt) continue;
    RoutineEntry copy = r;  // routines_ may grow (reallocate) while it runs
    bool finished = false;
    ResumeRoutine(copy, finished);
    routines_[i].handle = copy.handle;
  }
  std::erase_if(routines_, [](const RoutineEntry& r) { return !r.handle; });
}

// ---------------------------------------------------------------- the frame

void Engine::RunPhase(void (Component::*phase)(), const char* phaseName) {
  for (size_t i = 0; i < live_.size(); ++i) {
    Component* c = live_[i];
    if (!c || !c->started_ || !c->enabled_ || !c->owner_->activeInHierarchy_) continue;
    CallGuarded(c, phaseName, [&] { (c->*phase)(); });
  }
}

void Engine::RunStarts() {
  std::vector<ObjectId> waiting;
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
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
  RunPhase(&Component::FixedUpdate, "FixedUpdate");
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnPhysicsStep(config_.fixedStep);
  inFixedStep_ = false;
}

void Engine::CompactLive() {
  if (liveHoles_ == 0) return;
  size_t out = 0;
  for (size_t i = 0; i < live_.size(); ++i) {
    if (!live_[i]) continue;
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
  while (timeScale_ > 0 && accumulator_ + 1e-9 >= step) {
    accumulator_ -= step;
    RunFixedStep();
  }
  if (accumulator_ < 0) accumulator_ = 0;

  RunStarts();
  RunPhase(&Component::Update, "Update");
  RunDelayedCalls();
  RunRoutines();
  RunPhase(&Component::LateUpdate, "LateUpdate");
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnRender();

  FlushDestruction();
  SwitchScene();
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
