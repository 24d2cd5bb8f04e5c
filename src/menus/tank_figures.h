#pragma once
// A tank's own base figures as the level plays them: the maximum health of its HealthHandler and
// the salvo damage of its Player, read from the tank's template. Every tank screen (the selector's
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

/// The figures of `tank`; nullopt with `missing` naming what is absent ("object", "HealthHandler"
/// or "Player") when they cannot be read.
std::optional<TankFigures> BaseFigures(const GameObject* tank, std::string& missing);

} // namespace tf
