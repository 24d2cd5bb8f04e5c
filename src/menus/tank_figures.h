#pragma once
// A tank's own base figures as the level plays them: the maximum health of its HealthHandler and
// the salvo damage of its Player, read from the tank's template; and its gun features in words. Every tank screen (the selector's
// list, panels and the garage's upgrade screen) shows these, grown by the upgrade level the same way
// (upgrade_display.h).
#include <cstdint>
#include <optional>
#include <string>

namespace tf {

class GameObject;

struct TankFigures {
  int32_t health = 0;
  int32_t damage = 0;
};

/// The gun features of `tank` in words for the screens ("Second gun x4, Blades x2"; "No extra
/// weapons"); empty when the object carries no Player.
std::string FeaturesText(const GameObject* tank);

/// The figures of `tank`; nullopt with `missing` naming what is absent ("object", "HealthHandler"
/// or "Player") when they cannot be read.
std::optional<TankFigures> BaseFigures(const GameObject* tank, std::string& missing);

} // namespace tf
