/*
 * Derives a tank's extra weapons from its fields and turns them into text. TankFeatures alone
 * inspects the Player; the other two functions format its list, so report and menus agree on what
 * counts and in which order.
 */
#include "player/tank_features.h"

#include "player/player.h"

namespace tf {

std::vector<TankFeature> TankFeatures(const Player& tank) {
  std::vector<TankFeature> out;
  // The flag alone is not enough: a second gun without bullets is not listed.
  if (tank.activeAdditionalLevel && tank.additionalLevel.amount > 0)
    out.push_back({"secondGun", tank.additionalLevel.amount});
  if (tank.metalBall) out.push_back({"metalBall", 1});
  int32_t blades = 0;
  for (const Ref<Transform>& blade : tank.boomeranges)
    if (blade) ++blades;
  if (blades > 0) out.push_back({"blades", blades});
  if (tank.electricObj) out.push_back({"field", 1});
  if (tank.enableDefaultSupporter) {
    int32_t supporters = 0;
    // Templates and spawn points pair up by index, and only pairs with both set count: three
    // templates with two points give at most two supporters.
    for (size_t i = 0; i < tank.defaultSupporterTemplates.size() && i < tank.supporterSpawnPoints.size(); ++i)
      if (tank.defaultSupporterTemplates[i] && tank.supporterSpawnPoints[i]) ++supporters;
    if (supporters > 0) out.push_back({"supporters", supporters});
  }
  return out;
}

std::vector<std::string> TankFeatureNames(const Player& tank) {
  std::vector<std::string> names;
  for (const TankFeature& f : TankFeatures(tank))
    names.push_back(f.strength > 1 ? f.id + std::to_string(f.strength) : f.id);
  return names;
}

namespace {

// An id added to TankFeatures needs its words here too, or the menus show an empty name.
const char* Words(const std::string& id) {
  if (id == "secondGun") return "Second gun";
  if (id == "metalBall") return "Metal ball";
  if (id == "blades") return "Blades";
  if (id == "field") return "Electric field";
  if (id == "supporters") return "Escorts";
  return "";
}

} // namespace

std::string DescribeTankFeatures(const Player& tank) {
  std::string text;
  for (const TankFeature& f : TankFeatures(tank)) {
    if (!text.empty()) text += ", ";
    text += Words(f.id);
    if (f.strength > 1) text += " x" + std::to_string(f.strength);
  }
  return text.empty() ? "No extra weapons" : text;
}

} // namespace tf
