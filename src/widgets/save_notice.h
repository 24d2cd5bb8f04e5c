#pragma once
// The small notice that tells the player their progress is not being saved (full disk, read-only
// data folder). The game plays on from the store in memory meanwhile; the notice goes away once a
// save succeeds again.
namespace tf {

class Engine;

/// Adds a "Save Notice" canvas to every scene `engine` loads from now on: a one-line label at the
/// bottom of the screen, shown while SaveSystem::SaveFailure() holds a reason.
void InstallSaveNotice(Engine& engine);

} // namespace tf
