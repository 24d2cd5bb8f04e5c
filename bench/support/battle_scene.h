#pragma once
// The battle scene that bench_render's HeadlessBattleFrame and GpuBattleFrame draw, and that
// window_battle draws in a window: opaque ground tiles covering the picture, tanks, turrets,
// bullets and crates scattered and turned (some tinted, some additive), 2,000 particles in 20
// effects, and 50 UI elements (panels, icons, labels) drawn through the canvas every frame.
namespace tf {

/// The default number of sprites: 136 ground tiles and 864 others.
constexpr int kBattleSprites = 1000;

/// Builds the scene into the current engine (art registered beforehand: RegisterArt). `sprites`
/// counts every sprite, the 136 tiles included (at least those are made).
void BuildBattle(int sprites = kBattleSprites);

/// Adds the 50 UI elements alone (an object drawing them through the canvas every frame).
void AddBattleHud();

} // namespace tf
