#pragma once
// The gun features a tank carries beside its main gun, read from its `Player` fields (so a tank
// template states them once, as parts and fields): the second gun (`activeAdditionalLevel` set by
// the template, its strength the bullets of `additionalLevel`), the metal ball, the boomerang
// blades (their number), the electric field and the default supporters (their number). The run
// report lists them by name, the tank selector and the garage show them in words.
#include <cstdint>
#include <string>
#include <vector>

namespace tf {

class Player;

struct TankFeature {
  std::string id;        // "secondGun", "metalBall", "blades", "field", "supporters"
  int32_t strength = 1;  // bullets of the second gun, blades, supporters; 1 for the others
};

/// The features of `tank`, in the order above (the price list's order of first appearance).
std::vector<TankFeature> TankFeatures(const Player& tank);

/// Report names: the id, with the strength appended when above 1 ("secondGun2", "blades3").
std::vector<std::string> TankFeatureNames(const Player& tank);

/// The features in words for the menus, one line: "Second gun x2, Blades x3, Electric field";
/// "No extra weapons" for a tank without any.
std::string DescribeTankFeatures(const Player& tank);

} // namespace tf
