#pragma once
// What a level run needs from the runtime besides the engine itself, in one place for the
// executable, the level tests and the benchmarks: every sprite a level names (the renderer's, the
// player's side, the grounds), the synthesized sounds, the mixer, the physics world and the data
// loader that builds scenes from their files.
#include <filesystem>

namespace tf {

class Engine;

/// Draws and registers every sprite the level scenes name. Cheap to call again.
void RegisterLevelArt();
/// RegisterLevelArt, `assetsDir` as the run's assets folder, the mixer with its sound library (a
/// device only with `openAudioDevice`), physics, the scene-file loader, and saves held while a
/// scene is built (one write per load), on `engine`.
void InstallLevelRuntime(Engine& engine, const std::filesystem::path& assetsDir, bool openAudioDevice);

} // namespace tf
