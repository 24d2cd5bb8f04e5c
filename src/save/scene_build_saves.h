#pragma once
// Saves asked for while a scene is built are written once, when the build ends: a level's set-up
// saves the stock of every attack, the coins and the counters one by one, each a whole write of
// the store (with two fsyncs when no writer runs), and nothing can happen between them that a
// save would keep. What is on disk after the load is what the separate saves left.
namespace tf {

class Engine;

/// Holds the store's saves (SaveSystem::HoldSaves) around every scene build of `engine`.
void HoldSavesWhileScenesBuild(Engine& engine);

} // namespace tf
