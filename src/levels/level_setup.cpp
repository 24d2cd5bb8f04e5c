/*
 * Prepares an engine to play levels. The sprites are registered first and the assets folder is set
 * next; the mixer, physics, scene loader and the two scene-load hooks follow. Load scenes after
 * InstallLevelRuntime has returned, because they name these sprites and are built by this loader.
 */
#include "levels/level_setup.h"

#include "art/art_library.h"
#include "attacks/art/attack_art.h"
#include "bosses/art/boss_art.h"
#include "bosses/art/stage_ground_art.h"
#include "enemies/art/castle_art.h"
#include "enemies/art/enemy_art.h"
#include "enemies/art/hazard_art.h"
#include "levels/art/ground_art.h"
#include "player/art/player_art.h"
#include "runtime/audio/audio_mixer.h"
#include "runtime/core/engine.h"
#include "runtime/core/paths.h"
#include "runtime/data/scene_file.h"
#include "runtime/physics/physics_world.h"
#include "runtime/render/unused_art.h"
#include "save/scene_build_saves.h"

namespace tf {

void RegisterLevelArt() {
  RegisterArt();
  RegisterPlayerArt();
  RegisterGroundArt();
  RegisterEnemyArt();
  RegisterAttackArt();
  RegisterCastleArt();
  RegisterBossArt();
  RegisterStageGroundArt();
  RegisterHazardArt();
}

void InstallLevelRuntime(Engine& engine, const std::filesystem::path& assetsDir, bool openAudioDevice) {
  RegisterLevelArt();
  // One assets folder for the whole run: the mixer's sound library and the scene loader read it.
  Paths::SetAssetsDir(assetsDir);
  // Has to stay below SetAssetsDir: the mixer's sound library is read from the folder set there.
  AudioMixer::Install(engine, openAudioDevice);
  PhysicsWorld::Install(engine);
  InstallDataLoader();
  HoldSavesWhileScenesBuild(engine);
  ReleaseUnusedArtAfterSceneLoads(engine);
}

} // namespace tf
