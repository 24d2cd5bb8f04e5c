#pragma once
// `treadfire --check-data`: loads every data file of an assets folder and reports every problem.
#include <filesystem>
#include <functional>
#include <ostream>

namespace tf {

/// Registers the assets that data files name but that code creates (sprites, clips, fonts): the
/// render, audio and UI modules' start-up registration, given the assets folder they read from.
using AssetRegistration = std::function<void(const std::filesystem::path& assetsDir)>;

/// Loads the named colours and curves, records, templates and scenes of `assetsDir` in a private
/// headless engine, without running any game code, and writes one line per problem to `out`
/// ("FILE: JSON-PATH: what was expected"), then a summary line. `registerAssets` runs first, inside
/// that engine: pass the same registration the game runs at start-up, or the names of sprites and
/// clips are reported missing. The scene table must be complete (development scenes added): a scene
/// file whose name is not in it is a problem. Returns 0 when there is no problem, 1 otherwise.
int RunDataCheck(const std::filesystem::path& assetsDir, std::ostream& out, const AssetRegistration& registerAssets = {});

} // namespace tf
