/*
 * Compares each tank template's special attacks with the ids on the buttons panel and prints one
 * line per tank that differs. CheckAttackLists gathers the button ids once, then walks the
 * template names, passing each tank's ids to AttackListProblem, which either accepts them or words
 * the mismatch. TemplateFile then supplies the path that begins the printed line.
 */
#include "levels/attack_list_check.h"

#include <fmt/format.h>

#include "levelrun/attack_buttons_panel.h"
#include "player/player.h"
#include "player/attack_record.h"
#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/core/paths.h"
#include "runtime/data/templates.h"

namespace tf {
namespace {

constexpr const char* kButtons = "Attack Buttons";

std::string Listed(const std::vector<std::string>& ids) {
  std::string out = "(";
  for (size_t i = 0; i < ids.size(); ++i) out += fmt::format("{}\"{}\"", i ? ", " : "", ids[i]);
  return out + ")";
}

/// The template's file under `assetsDir`/templates (names are unique), for the problem line.
std::string TemplateFile(const std::filesystem::path& assetsDir, const std::string& name) {
  std::error_code ec;
  const std::filesystem::path root = assetsDir / "templates";
  // The error code overloads keep a missing or unreadable folder from throwing here; the loop ends
  // and the path directly under templates is returned instead.
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec); !ec && it != std::filesystem::end(it); it.increment(ec))
    if (it->path().filename() == name + ".json") return it->path().generic_string();
  return (root / (name + ".json")).generic_string();
}

} // namespace

std::optional<std::string> AttackListProblem(const std::vector<std::string>& buttonIds, const std::vector<std::string>& tankIds) {
  // The size test comes first because it keeps tankIds[i] in range below. With buttons A, B, a
  // tank with A, B, C passes, A alone fails here, and B, A fails at index 0.
  bool matches = tankIds.size() >= buttonIds.size();
  for (size_t i = 0; matches && i < buttonIds.size(); ++i) matches = tankIds[i] == buttonIds[i];
  if (matches) return std::nullopt;
  return fmt::format("expected the attacks of the buttons of \"{}\" in their order {}, got {}", kButtons, Listed(buttonIds),
                     Listed(tankIds));
}

int CheckAttackLists(const std::filesystem::path& assetsDir, std::ostream& out, const AssetRegistration& registerAssets) {
  Engine engine(EngineConfig{.headless = true});
  if (registerAssets) registerAssets(assetsDir);
  const std::filesystem::path previous = Paths::AssetsDir();
  // Set before the first template lookup; the previous directory is put back before returning.
  Paths::SetAssetsDir(assetsDir);
  int problems = 0;
  const GameObject* panel = Templates::Find(kButtons);
  const auto* buttons = panel ? panel->GetComponent<AttackButtonsPanel>() : nullptr;
  if (buttons) {
    std::vector<std::string> buttonIds;
    for (const AttackCounter& c : buttons->countersUI) buttonIds.push_back(c.attackID);
    for (const std::string& name : Templates::Names()) {
      const GameObject* t = Templates::Find(name);
      const Player* tank = t ? t->GetComponent<Player>() : nullptr;
      if (!tank) continue;
      std::vector<std::string> tankIds;
      // An empty slot is listed as "null" rather than skipped, so the ids after it keep their
      // positions.
      for (const auto& a : tank->specialAttacks) tankIds.push_back(a ? a->id : std::string("null"));
      if (auto problem = AttackListProblem(buttonIds, tankIds)) {
        out << fmt::format("{}: /components/Player/specialAttacks: {}\n", TemplateFile(assetsDir, name), *problem);
        ++problems;
      }
    }
  }
  Paths::SetAssetsDir(previous);
  return problems;
}

} // namespace tf
