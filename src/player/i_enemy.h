#pragma once
// What the player's side knows of an enemy: that a component is one (the tank rams it, a metal
// ball hurts it) and whether it is a boss. Implemented by `Enemy` (src/enemies), which builds on
// the player's side and so cannot be included from here.
namespace tf {

class IEnemy {
public:
  virtual ~IEnemy() = default;
  /// Bosses fire bullets with hit points and are not hurt by ramming.
  virtual bool IsBoss() const = 0;
};

} // namespace tf
