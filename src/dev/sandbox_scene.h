#pragma once
// The development scene "Sandbox" (loadable by name, outside the build table): the ground, tanks
// with turning turrets, orbiting enemies, spinning crates, bullets, clouds, a looping explosion
// with sparks and smoke, and a waving water mesh. The lower part of the picture (y below -9
// world units, canvas y below 600) is left free for UI widgets: other modules add their own
// builders to the scene.
namespace tf {

/// Adds "Sandbox" to the scene table with its builder, and "Sprites" (every sprite of the art set
/// on a grid with its name, for reviewing the art). Idempotent. Call it before other modules
/// add builders to the scene.
void RegisterSandboxScene();

} // namespace tf
