// The engine's objects: creation, components, activity, parenting, cloning, destruction.
#include <algorithm>

#include "runtime/core/engine.h"
#include "runtime/core/guarded_call.h"
#include "runtime/core/log.h"

namespace tf {

// ---------------------------------------------------------------- objects

GameObject* Engine::NewObject(std::string name, Scene* scene, Transform* parent) {
  // A parent decides the scene: the `scene` argument only counts for a root, so a child cannot end
  // up in a different scene from its parent.
  auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), parent ? parent->gameObject().scene() : scene));
  GameObject* raw = object.get();
  // The object's own index in objects_, which lets DeleteTree remove it without a search.
  raw->ownerIndex_ = objects_.size();
  objects_.push_back(std::move(object));
  auto transform = std::make_unique<Transform>();
  transform->owner_ = raw;
  raw->transform_ = transform.get();
  NoteType(*transform);
  // The Transform goes in before any other component, so it sits at index 0. CloneTree relies on
  // this when it starts copying at index 1.
  raw->components_.push_back(std::move(transform));
  if (parent) {
    raw->transform_->parent_ = parent;
    parent->children_.push_back(raw->transform_);
  } else {
    raw->scene_->roots_.push_back(raw);
  }
  NoteAppended(*raw);
  return raw;
}

// NewObject leaves the object hidden from callbacks; the refresh here works out its visibility
// from the parent, or treats the parent side as visible for a root.
GameObject* Engine::CreateObject(std::string name, Transform* parent) {
  GameObject* o = NewObject(std::move(name), active_.get(), parent);
  GameObject* p = o->Parent();
  RefreshVisibility(*o, p ? p->visibleInTree() : true);
  return o;
}

// No RefreshVisibility follows, so components created with a template get neither OnCreate nor
// OnEnable from this call.
GameObject* Engine::CreateTemplate(std::string name, Transform* parent) {
  return NewObject(std::move(name), templates_.get(), parent);
}

void Engine::AttachComponent(GameObject& object, std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->owner_ = &object;
  NoteType(*c);
  object.components_.push_back(std::move(component));
  // On a hidden object the component is only listed; RefreshVisibility awakens it when the object
  // becomes visible.
  if (object.visibleInTree()) {
    Awaken(*c);
    // Tested again because OnCreate has just run and may have hidden the object, disabled the
    // component or already led to its OnEnable.
    if (c->enabled_ && !c->enabledCalled_ && object.visibleInTree()) {
      c->enabledCalled_ = true;
      CallGuarded(c, "OnEnable", [&] { c->OnEnable(); });
    }
  }
}

void Engine::NoteType(Component& c) {
  const std::type_info& dynamicType = typeid(c);
  c.typeSlot_ = ComponentTypeSlot(dynamicType);
  const ComponentType& record = c.Type();
  // The recorded phases are trusted only when the record describes exactly this dynamic type.
  // Otherwise, as for a subclass without a record of its own, every phase is assumed so that no
  // callback is missed.
  c.phases_ = record.cppClass && *record.cppClass == dynamicType ? record.phases : uint8_t(kEveryPhase);
  c.attachSequence_ = ++attachSequence_;
  // Type slots index byType_ directly, so the table grows to the highest slot seen: slot 7 with a
  // table of 5 resizes it to 8, leaving empty lists that Collect skips.
  if (byType_.size() <= c.typeSlot_) byType_.resize(size_t(c.typeSlot_) + 1);
  auto& list = byType_[c.typeSlot_];
  c.typeListIndex_ = int32_t(list.size());
  list.push_back(&c);
}

// Removes in constant time by moving the last entry into the gap: taking A out of [A, B, C] gives
// [C, B], and C's index becomes 0. This is why the lists have no order and Collect has to sort.
void Engine::Unlist(Component& c) {
  if (c.typeListIndex_ < 0) return;
  auto& list = byType_[c.typeSlot_];
  Component* last = list.back();
  list[size_t(c.typeListIndex_)] = last;
  last->typeListIndex_ = c.typeListIndex_;
  list.pop_back();
  // Set last, because when `c` is itself the last entry the line that updates `last` writes to `c`
  // too. The -1 makes a second call do nothing.
  c.typeListIndex_ = -1;
}

// Gives every sibling a fresh, larger number in list order. Siblings numbered 4, 5, 6 whose last
// was moved to the front become 7, 8, 9 in the new order, which keeps Collect's sort in step with
// the tree.
void Engine::NoteSiblingOrder(Transform& child) {
  if (Transform* parent = child.parent_) {
    for (Transform* t : parent->children_) NoteAppended(t->gameObject());
  } else {
    for (GameObject* root : child.gameObject().scene_->roots_) NoteAppended(*root);
  }
}

void Engine::Awaken(Component& c) {
  if (c.created_) return;
  // Set before OnCreate runs, so a nested refresh caused by that callback cannot create the
  // component twice.
  c.created_ = true;
  // Only components that use a frame phase are walked by the frame's passes.
  if (c.phases_ != 0) {
    c.liveIndex_ = int32_t(live_.size());
    live_.push_back(&c);
  }
  // Queued by id rather than by pointer, since the component may be destroyed before its start
  // comes up. Components without frame phases are queued as well.
  pendingStart_.push_back(c.Id());
  CallGuarded(&c, "OnCreate", [&] { c.OnCreate(); });
}

void Engine::RefreshVisibility(GameObject& object, bool parentVisible) {
  // Visible means shown itself, under a visible parent, and in a live scene. An object in the
  // template store therefore stays hidden even when its own flag is on.
  bool now = object.shown_ && parentVisible && object.scene_->live();
  if (now != object.visibleInTree_) {
    object.visibleInTree_ = now;
    // Index loops: callbacks may add components or children.
    for (size_t i = 0; i < object.components_.size(); ++i) {
      Component* c = object.components_[i].get();
      if (now) {
        // Happens before the enabled check, so a disabled component on a visible object still gets
        // OnCreate, but no OnEnable.
        Awaken(*c);
        if (c->enabled_ && !c->enabledCalled_ && object.visibleInTree_) {
          c->enabledCalled_ = true;
          CallGuarded(c, "OnEnable", [&] { c->OnEnable(); });
        }
      } else if (c->enabledCalled_) {
        // Cleared before the callback, so OnDisable is not sent again if it triggers another
        // refresh. enabledCalled_ pairs the two callbacks: OnDisable only goes to a component that
        // was sent OnEnable.
        c->enabledCalled_ = false;
        StopRoutines(*c);
        CallGuarded(c, "OnDisable", [&] { c->OnDisable(); });
      }
    }
  }
  // Read back from the object instead of using `now`, because a callback above may have changed
  // its visibility.
  bool childParentVisible = object.visibleInTree_;
  for (size_t i = 0; i < object.transform_->children_.size(); ++i)
    RefreshVisibility(object.transform_->children_[i]->gameObject(), childParentVisible);
}

void Engine::SetSceneOfTree(GameObject& object, Scene* scene) {
  object.scene_ = scene;
  for (Transform* c : object.transform_->children_) SetSceneOfTree(c->gameObject(), scene);
}

void Engine::Reparent(Transform& child, Transform* parent, bool worldPositionStays) {
  if (parent == child.parent_) return;
  // Accepting a descendant as parent would close a loop, and walks up the parent chain, such as
  // the one in Collect, would not end.
  if (parent && parent->IsChildOf(&child)) {
    Log::Error("SetParent: '{}' cannot become a child of its own descendant '{}'", child.gameObject().name(),
               parent->gameObject().name());
    return;
  }
  ++hierarchyVersion_;
  // The world values have to be read while the old parent is still linked; after the switch they
  // would be computed from the new one.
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
  NoteAppended(object);
  // A child keeps its parent's scene, so a move across scenes updates the whole subtree. This
  // comes before the refresh below, which asks the scene whether it is live.
  if (scene != object.scene_) SetSceneOfTree(object, scene);
  if (worldPositionStays) {
    child.SetPosition(worldPos);
    child.SetRotation(worldRot);
    Vec3 ps = parent ? parent->lossyScale() : Vec3{1, 1, 1};
    // Local scale is world scale divided by the parent's: world 2 under a parent of 4 gives 0.5. A
    // parent axis of 0 has no usable quotient, so that axis becomes 0.
    child.localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                         ps.z != 0 ? worldScale.z / ps.z : 0};
  }
  RefreshVisibility(object, parent ? parent->gameObject().visibleInTree() : true);
}

// Builds the copy's structure only and fires no callbacks. It records old-to-new ids in `map` and
// the component pairs in `pairs`, so the caller can copy fields once every target exists.
GameObject* Engine::CloneTree(const GameObject& source, Transform* parent, Scene* scene, CloneMap& map,
                              std::vector<std::pair<const Component*, Component*>>& pairs) {
  GameObject* copy = NewObject(source.name_, scene, parent);
  copy->tag_ = source.tag_;
  copy->shown_ = source.shown_;
  map.ids[source.Id()] = copy->Id();
  map.ids[source.transform_->Id()] = copy->transform_->Id();
  copy->transform_->localPosition_ = source.transform_->localPosition_;
  copy->transform_->localRotation_ = source.transform_->localRotation_;
  copy->transform_->localScale_ = source.transform_->localScale_;
  // Starts at 1 because NewObject already made the Transform, whose local values are copied by
  // hand above.
  for (size_t i = 1; i < source.components_.size(); ++i) {
    const Component& from = *source.components_[i];
    const ComponentType& type = from.Type();
    // A type without a create function cannot be cloned, so the copy has no counterpart for that
    // component.
    if (!type.create) continue;
    std::unique_ptr<Component> c = type.create();
    c->owner_ = copy;
    NoteType(*c);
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
  // Runs after the full tree is cloned, because a field may refer to an object or component that
  // comes later in the walk; its id has to be in `map` by then.
  for (auto& [from, to] : pairs) from->Type().CopyFields(*from, *to, map);
  // The root is named as in common engines, so logs show which objects are clones.
  copy->name_ += "(Clone)";
  if (position) copy->transform_->SetPosition(*position);
  if (rotation) copy->transform_->SetRotation(*rotation);
  GameObject* p = copy->Parent();
  // Comes last, so OnCreate and OnEnable see the copied fields and the final position and
  // rotation. An original that is not shown gives a hidden copy whose callbacks wait until it is
  // shown.
  RefreshVisibility(*copy, p ? p->visibleInTree() : true);
  return copy;
}

void Engine::Destroy(Object* target, float delaySeconds) {
  if (!target) return;
  if (delaySeconds > 0) {
    // Captures the id, not the pointer: if the target is gone when the call falls due, Resolve
    // gives null and Destroy returns at once.
    ObjectId id = target->Id();
    Invoke(nullptr, delaySeconds, [this, id] { Destroy(Object::Resolve(id)); });
    return;
  }
  if (auto* o = dynamic_cast<GameObject*>(target)) {
    if (o->destroying_) return;
    // Marks the object straight away although it is freed later, so repeated calls in the same
    // frame queue it once and searches can already skip it.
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

// Despite the name, this only queues the object for the next FlushDestruction. Unlike Destroy it
// does not check destroying_, and it ignores a target that is not a GameObject.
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
    // An id can outlive its target, for example when a child is queued after its parent and has
    // already been freed with it.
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
  // A component that was never awakened had no OnCreate, so it gets no OnDestroy either.
  if (c.created_) CallGuarded(&c, "OnDestroy", [&] { c.OnDestroy(); });
  // Stops routines a second time, because OnDisable or OnDestroy may have started new ones.
  StopRoutines(c);
  if (c.liveIndex_ >= 0) {
    // The slot is emptied rather than erased, which keeps the liveIndex_ of the other components
    // valid; liveHoles_ counts such gaps.
    live_[size_t(c.liveIndex_)] = nullptr;
    ++liveHoles_;
  }
  Unlist(c);  // before the erase below frees it
  auto& list = c.owner_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);
}

void Engine::DestroyObjectNow(GameObject& object) {
  // Hide first (OnDisable through the subtree), then OnDestroy, then free children-first.
  if (object.visibleInTree_) {
    // Clearing shown_ as well as passing a hidden parent keeps a later refresh from enabling the
    // object again while OnDestroy callbacks run.
    object.shown_ = false;
    RefreshVisibility(object, false);
  }
  // The whole subtree still exists during this walk, so an OnDestroy can reach its parent,
  // children and sibling components.
  object.VisitTree(true, [&](const GameObject& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
      Component* c = o.components_[i].get();
      c->destroying_ = true;
      if (c->created_) CallGuarded(c, "OnDestroy", [&] { c->OnDestroy(); });
    }
    return true;
  });
  // Unlinked only after the callbacks, and before freeing, so that no sibling or root list keeps a
  // pointer to the freed object.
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
    Unlist(*c);
    if (c->liveIndex_ >= 0) {
      live_[size_t(c->liveIndex_)] = nullptr;
      ++liveHoles_;
    }
  }
  // Read after the children are deleted, because each deletion may move the last object of
  // objects_ into the gap, and that can be this one.
  size_t index = object.ownerIndex_;
  std::unique_ptr<GameObject> owned = std::move(objects_[index]);
  if (index + 1 != objects_.size()) {
    // Fills the gap with the last object: deleting index 1 of 5 moves index 4 to 1 and corrects
    // its ownerIndex_. The order of objects_ therefore means nothing.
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
  // Already persistent roots are left alone, and so are templates, whose scene is not live.
  if (root.scene_ == persistent_.get() || !root.scene_->live()) return;
  auto& roots = root.scene_->roots_;
  roots.erase(std::find(roots.begin(), roots.end(), &root));
  persistent_->roots_.push_back(&root);
  // Numbered anew because it now stands last among the persistent roots; its old number could sort
  // it ahead of roots that were there first.
  NoteAppended(root);
  SetSceneOfTree(root, persistent_.get());
  root.persistent_ = true;
}

void Engine::Collect(bool (*castable)(Component*), bool includeInactive, std::vector<Component*>& out) const {
  const Scene* active = active_.get();
  const Scene* persistent = persistent_.get();
  for (const auto& list : byType_) {
    // Since a list holds a single dynamic type, testing its first entry answers for all of them
    // and skips unrelated types with one cast.
    if (list.empty() || !castable(list.front())) continue;  // one dynamic type per list
    for (Component* c : list) {
      const GameObject& o = c->gameObject();
      if (o.scene_ != active && o.scene_ != persistent) continue;
      if (!includeInactive) {
        if (!o.visibleInTree_) continue;
        const GameObject* root = &o;
        while (const GameObject* up = root->Parent()) root = up;
        if (root->destroying_) continue;
      }
      out.push_back(c);
    }
  }
  if (out.size() < 2) return;
  // Tree order: the active scene first, then each object's path of sibling places from its root
  // (an ancestor before its descendants), then the components' order on their object.
  struct Key {
    int scene;
    std::vector<uint64_t> path;
    uint64_t component;
    Component* c;
  };
  std::vector<Key> keys;
  keys.reserve(out.size());
  for (Component* c : out) {
    Key k{c->gameObject().scene_ == active ? 0 : 1, {}, c->attachSequence_, c};
    // Collected from the object up to its root, then reversed to compare from the root down. Paths
    // {3}, {3, 7} and {5} sort in that order: a root, its child, then the next root.
    for (const GameObject* o = &c->gameObject(); o; o = o->Parent()) k.path.push_back(o->siblingSequence_);
    std::reverse(k.path.begin(), k.path.end());
    keys.push_back(std::move(k));
  }
  std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
    if (a.scene != b.scene) return a.scene < b.scene;
    if (a.path != b.path) return a.path < b.path;
    // Components on the same object have equal paths, so the attach number, which only grows,
    // decides between them.
    return a.component < b.component;
  });
  for (size_t i = 0; i < keys.size(); ++i) out[i] = keys[i].c;
}

GameObject* Engine::FindObject(std::string_view name) const {
  GameObject* found = nullptr;
  for (const Scene* s : {active_.get(), persistent_.get()})
    for (GameObject* root : s->roots()) {
      root->VisitTree(true, [&](const GameObject& o) {
        if (o.name() == name && !o.IsBeingDestroyed()) found = const_cast<GameObject*>(&o);
        // Returning false ends the walk at the first match, so a later object with the same name
        // cannot replace it.
        return found == nullptr;
      });
      if (found) return found;
    }
  return nullptr;
}

} // namespace tf
