/*
 * Reads a tank object's components into plain values, so that callers need to know neither
 * HealthHandler nor Player.
 */
#include "menus/tank_figures.h"

#include "player/health_handler.h"
#include "player/player.h"
#include "player/tank_features.h"

namespace tf {

std::optional<TankFigures> BaseFigures(const GameObject* tank, std::string& missing) {
  const HealthHandler* health = tank ? tank->GetComponent<HealthHandler>() : nullptr;
  const Player* player = tank ? tank->GetComponent<Player>() : nullptr;
  if (!health || !player) {
    // Only the first absence is named: a tank lacking both components reports "HealthHandler". On
    // success `missing` is left untouched.
    missing = !tank ? "object" : (!health ? "HealthHandler" : "Player");
    return std::nullopt;
  }
  return TankFigures{health->maxHealth, player->bulletDamage};
}

std::string FeaturesText(const GameObject* tank) {
  const Player* player = tank ? tank->GetComponent<Player>() : nullptr;
  return player ? DescribeTankFeatures(*player) : std::string();
}

} // namespace tf
