#pragma once
// A scene: a name, a build index (-1 outside the build table) and its root objects in order.
// The engine owns the objects; the scene only lists its roots.
#include <string>
#include <vector>

namespace tf {

class GameObject;

class Scene {
public:
  Scene(std::string name, int buildIndex, bool live) : name_(std::move(name)), buildIndex_(buildIndex), live_(live) {}

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  /// Roots in sibling order (objects destroyed this frame are still listed until the frame ends).
  const std::vector<GameObject*>& roots() const { return roots_; }
  /// False for the template store: its objects are never awakened or stepped.
  bool live() const { return live_; }

private:
  friend class Engine;
  friend class Transform;
  std::string name_;
  int buildIndex_;
  bool live_;
  std::vector<GameObject*> roots_;
};

} // namespace tf
