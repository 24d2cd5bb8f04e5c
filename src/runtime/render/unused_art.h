#pragma once
// Pictures that no scene shows any more are let go, so that memory follows the scenes loaded
// rather than every scene seen so far (a campaign meets a new boss and its stage every ten
// levels): the lazily made sprites that only the asset table holds are dropped (made again on
// their next Find), and the pictures painted on first draw that only the table holds lose their
// pixels (painted again when next drawn). Making a picture takes nothing from the game's state, so
// a run plays the same whether its art was kept or made again.
#include <cstddef>

namespace tf {

class Engine;

/// Releases what is described above now; returns the bytes of pixels freed.
size_t ReleaseUnusedArt();
/// Calls ReleaseUnusedArt after every scene switch of `engine` (the old scene is gone by then and
/// the new one holds what it shows).
void ReleaseUnusedArtAfterSceneLoads(Engine& engine);

} // namespace tf
