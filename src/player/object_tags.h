#pragma once
// The object tags the contact rules tell objects apart by. Tags are set on scene objects and
// templates in the data files and compared exactly (case-sensitive).
#include <string_view>

namespace tf::tags {

/// The player's tank.
inline constexpr std::string_view Player = "Player";
/// Every object with a Bullet component (the player's and the enemies').
inline constexpr std::string_view Bullet = "Bullet";
/// Enemies.
inline constexpr std::string_view Enemy = "Enemy";
/// The player's laser beam: player bullets pass through it, enemies inside it lose health.
inline constexpr std::string_view Lesser = "Lesser";
/// Enemy beams (boss and tower lasers): bullets ignore them, the tank loses health inside.
inline constexpr std::string_view BossLesser = "BossLesser";
/// The tank's shield.
inline constexpr std::string_view Shelter = "Shelter";
/// Drones of the drone attack: bullets and mines ignore them.
inline constexpr std::string_view Drone = "Drone";
/// Boomerang blades: enemies touching one lose health.
inline constexpr std::string_view Boomerange = "Boomerange";
/// Invisible zones where bullets vanish at once, without their explosion.
inline constexpr std::string_view BulletKiller = "BulletKiller";

} // namespace tf::tags
