#pragma once
// Turns a sound recipe (sound_recipe.h) into a clip. Deterministic: the same recipe gives the same
// samples on every run (noise comes from a generator seeded by the clip's name, no clock or
// global random source is read).
#include "runtime/audio/audio_clip.h"
#include "runtime/audio/sound_recipe.h"

namespace tf {

AudioClip Synthesize(const SoundRecipe& recipe);

} // namespace tf
