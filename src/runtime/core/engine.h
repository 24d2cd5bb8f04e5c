#pragma once
// The engine: owns every game object, the scenes, the systems and the clock, and runs one frame
// per call to Frame(), without threads (a browser drives it from its animation frame).
//
// Frame order:
//   1. systems' OnInput
//   2. fixed steps while the accumulator of scaled time holds 0.02 s: FixedUpdate of every
//      started, active component, then each system's OnPhysicsStep (contacts are sent there)
//   3. Start of components that have not started and are active (also those created by a Start)
//   4. Update
//   5. due delayed calls (Invoke, delayed Destroy) and waiting routines
//   6. LateUpdate
//   7. systems' OnRender
//   8. end of frame: pending destruction, then a pending scene switch, then OnEndOfFrame
// Components run in creation order. An exception from a callback is logged and the frame goes on.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <queue>
#include <string>
#include <vector>

#include "runtime/core/engine_system.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"

namespace tf {

struct EngineConfig {
  bool headless = true;
  uint64_t seed = 0;
  float fixedStep = 0.02f;
};

class Engine {
public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine created last and not yet destroyed. Game code reaches it through the free
  /// functions below (Instantiate, Destroy, Time, SceneManager).
  static Engine& Current();
  static Engine* TryCurrent();

  const EngineConfig& config() const { return config_; }

  // --- the frame ---
  /// Runs one frame of `unscaledSeconds` (the caller clamps it; headless uses 1/60 s).
  void Frame(float unscaledSeconds);
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // --- systems ---
  template <typename T> T* Add(std::unique_ptr<T> system) {
    T* raw = system.get();
    systems_.push_back(std::move(system));
    return raw;
  }
  /// The first system of type T, or null. Systems are only ever added, so the answer is kept per
  /// T (and thread) until this engine has another system: game code asks for the input and the
  /// renderer many times a frame, and a failing dynamic_cast per system was most of the cost.
  template <typename T> T* Get() const {
    struct Known {
      uint64_t engine;  // the engine's serial (0: none)
      size_t systems;   // how many systems it had
      T* found;
    };
    thread_local Known known{0, 0, nullptr};
    if (serial_ != 0 && known.engine == serial_ && known.systems == systems_.size()) return known.found;
    T* found = nullptr;
    for (const auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) {
        found = t;
        break;
      }
    if (serial_ != 0) known = {serial_, systems_.size(), found};
    return found;
  }

  // --- objects ---
  /// A new, active, empty object in the active scene (or under `parent`, in its scene).
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  /// A new object in the template store: never awakened or stepped, only cloned.
  GameObject* CreateTemplate(std::string name, Transform* parent = nullptr);
  /// Deep copy of `original` and its children. References inside the copied tree are remapped
  /// to the copy; others are kept. With a parent, the copy keeps its local values under it;
  /// with a position/rotation, those are world values. Components of the copy get OnCreate and
  /// OnEnable once the whole tree exists.
  GameObject* Instantiate(const GameObject& original, std::optional<Vec3> position = std::nullopt,
                          std::optional<Quat> rotation = std::nullopt, Transform* parent = nullptr);
  /// Destroys an object (with its children) or a single component at the end of this frame, or
  /// after `delaySeconds` of scaled time. Destroying twice is harmless.
  void Destroy(Object* target, float delaySeconds = 0);
  /// Moves a root object to the persistent set: it survives scene loads.
  void MarkPersistent(GameObject& root);

  Scene& activeScene() { return *active_; }
  const Scene& activeScene() const { return *active_; }
  Scene& persistentScene() { return *persistent_; }
  const Scene& persistentScene() const { return *persistent_; }
  Scene& templateStore() { return *templates_; }

  /// Every component of type T in the live scenes (active scene, then persistent), objects
  /// depth-first in order, as a walk of the trees would find them. Inactive ones (and those under
  /// a root being destroyed) only with includeInactive. Looked up from the components listed per
  /// dynamic type, not by walking the trees: the cost follows the components found.
  template <typename T> std::vector<T*> FindAll(bool includeInactive = false) const {
    std::vector<Component*> found;
    Collect([](Component* c) { return ComponentCast<T>(c) != nullptr; }, includeInactive, found);
    std::vector<T*> out;
    out.reserve(found.size());
    for (Component* c : found) out.push_back(ComponentCast<T>(c));
    return out;
  }
  template <typename T> T* FindFirst(bool includeInactive = false) const {
    auto all = FindAll<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }
  /// First root-or-descendant object with this name in the live scenes (active first).
  GameObject* FindObject(std::string_view name) const;
  size_t objectCount() const { return objects_.size(); }
  /// Changes whenever an object is re-parented: systems that cache lookups up the parent chain
  /// (the physics world's collider-to-body links) compare it to know when to look again.
  uint64_t hierarchyVersion() const { return hierarchyVersion_; }

  // --- scenes ---
  /// Loads a scene by name or build index at the end of this frame. False (and logged) when the
  /// table has no such scene.
  bool LoadScene(std::string_view name);
  bool LoadScene(int buildIndex);
  /// Loads at once (start-up, tests): tears down the active scene and builds the new one.
  bool LoadSceneNow(std::string_view name);
  /// Subscribers called after each scene load with the new scene.
  void OnSceneLoaded(std::function<void(Scene&)> callback) { sceneLoaded_.push_back(std::move(callback)); }
  /// Subscribers called just before each scene is built, with the new (still empty) scene; the
  /// same load's OnSceneLoaded subscribers always follow, also when the build fails.
  void OnSceneBuilding(std::function<void(Scene&)> callback) { sceneBuilding_.push_back(std::move(callback)); }

  // --- delayed calls and routines ---
  /// Calls `call` after `delaySeconds` of scaled time (next frame at the earliest). Dropped if
  /// `owner` (when not null) is destroyed first.
  void Invoke(Object* owner, float delaySeconds, std::function<void()> call);
  void StartRoutine(Component& owner, Routine routine);
  void StopRoutines(Component& owner);

  // --- time ---
  float deltaTime() const { return inFixedStep_ ? config_.fixedStep : float(deltaTime_); }
  float unscaledDeltaTime() const { return float(unscaledDeltaTime_); }
  float fixedDeltaTime() const { return config_.fixedStep; }
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale > 0 ? scale : 0; }
  long frameCount() const { return frameCount_; }
  bool inFixedStep() const { return inFixedStep_; }

private:
  friend class GameObject;
  friend class Transform;
  friend class Component;

  struct DelayedCall {
    double due;
    uint64_t sequence;
    ObjectId owner;
    bool hasOwner;
    std::function<void()> call;
    bool operator>(const DelayedCall& o) const { return due != o.due ? due > o.due : sequence > o.sequence; }
  };
  struct RoutineEntry {
    ObjectId owner;
    Routine::Handle handle;
  };

  GameObject* NewObject(std::string name, Scene* scene, Transform* parent);
  void AttachComponent(GameObject& object, std::unique_ptr<Component> component);
  /// Notes the component's dynamic type (its type slot and frame phases) when it joins an object,
  /// and lists it under that type.
  void NoteType(Component& c);
  /// Takes a component out of the list of its type (it leaves its object).
  void Unlist(Component& c);
  /// The object was just appended to its sibling list (or its scene's roots).
  void NoteAppended(GameObject& object) { object.siblingSequence_ = ++siblingSequence_; }
  /// The siblings of `child` (or its scene's roots) changed order: numbered again in list order.
  void NoteSiblingOrder(Transform& child);
  /// FindAll's search: the components of live scenes for which `castable` holds, in tree order.
  void Collect(bool (*castable)(Component*), bool includeInactive, std::vector<Component*>& out) const;
  void Awaken(Component& c);
  void RefreshVisibility(GameObject& object, bool parentVisible);
  void Reparent(Transform& child, Transform* parent, bool worldPositionStays);
  void SetSceneOfTree(GameObject& object, Scene* scene);
  GameObject* CloneTree(const GameObject& source, Transform* parent, Scene* scene, CloneMap& map,
                        std::vector<std::pair<const Component*, Component*>>& pairs);
  void DestroyNow(Object* target);
  void DestroyObjectNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void DeleteTree(GameObject& object);
  void FlushDestruction();
  void SwitchScene();
  void BuildScene(const std::string& name, int buildIndex);
  void RunFixedStep();
  void RunStarts();
  void RunPhase(void (Component::*phase)(), ComponentPhase bit, const char* phaseName);
  void RunDelayedCalls();
  void RunRoutines();
  void ResumeRoutine(RoutineEntry& entry, bool& finished);
  void CompactLive();

  EngineConfig config_;
  uint64_t serial_;  // unique per engine over the program's life; 0 while it is torn down
  Engine* previous_ = nullptr;
  std::vector<std::unique_ptr<EngineSystem>> systems_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::unique_ptr<Scene> active_, persistent_, templates_;
  std::vector<Component*> live_;  // awakened components with frame phases, in creation order; null once destroyed
  std::vector<std::vector<Component*>> byType_;  // every attached component, by type slot, in no order
  uint64_t siblingSequence_ = 0, attachSequence_ = 0;
  size_t liveHoles_ = 0;
  std::vector<ObjectId> pendingStart_;
  std::vector<ObjectId> destroyQueue_;

  std::priority_queue<DelayedCall, std::vector<DelayedCall>, std::greater<>> delayed_;
  uint64_t delayedSequence_ = 0;
  std::vector<RoutineEntry> routines_;

  std::optional<std::pair<std::string, int>> pendingScene_;
  std::vector<std::function<void(Scene&)>> sceneLoaded_, sceneBuilding_;
  bool quitRequested_ = false;

  double time_ = 0, unscaledTime_ = 0, deltaTime_ = 0, unscaledDeltaTime_ = 0, accumulator_ = 0;
  float timeScale_ = 1;
  long frameCount_ = 0;
  bool inFixedStep_ = false;
  uint64_t hierarchyVersion_ = 0;
};

// --- free functions for game code (they use Engine::Current()) ---
GameObject* Instantiate(const GameObject& original, std::optional<Vec3> position = std::nullopt,
                        std::optional<Quat> rotation = std::nullopt, Transform* parent = nullptr);
inline GameObject* Instantiate(const GameObject& original, Transform* parent) {
  return Instantiate(original, std::nullopt, std::nullopt, parent);
}
/// Clones the object that carries `component` and returns the copy's matching component.
template <typename T> T* Instantiate(const T& component, std::optional<Vec3> position = std::nullopt,
                                     std::optional<Quat> rotation = std::nullopt, Transform* parent = nullptr) {
  const GameObject& source = component.gameObject();
  GameObject* copy = Instantiate(source, position, rotation, parent);
  // Same tree shape: find the matching object by path of sibling indices, then the component by
  // position among the object's components.
  std::vector<int> path;
  for (const Transform* t = &component.transform(); t != &source.transform(); t = t->parent())
    path.push_back(t->GetSiblingIndex());
  Transform* at = &copy->transform();
  for (auto it = path.rbegin(); it != path.rend(); ++it) at = at->GetChild(*it);
  const auto& from = component.gameObject().components();
  const auto& to = at->gameObject().components();
  for (size_t i = 0; i < from.size(); ++i)
    if (from[i].get() == &component) return static_cast<T*>(to[i].get());
  return nullptr;
}
void Destroy(Object* target, float delaySeconds = 0);
inline void Destroy(Object& target, float delaySeconds = 0) { Destroy(&target, delaySeconds); }
GameObject* CreateObject(std::string name, Transform* parent = nullptr);
void MarkPersistent(GameObject& root);

class SceneManager {
public:
  static bool LoadScene(std::string_view name) { return Engine::Current().LoadScene(name); }
  static bool LoadScene(int buildIndex) { return Engine::Current().LoadScene(buildIndex); }
  static const Scene& ActiveScene() { return Engine::Current().activeScene(); }
  static const std::string& ActiveSceneName() { return Engine::Current().activeScene().name(); }
  static int ActiveSceneIndex() { return Engine::Current().activeScene().buildIndex(); }
  static void Quit() { Engine::Current().RequestQuit(); }
};

} // namespace tf
