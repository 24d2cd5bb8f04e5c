#pragma once
// Pictures that no scene shows any more are let go, so that memory follows the scenes loaded
// rather than every scene seen so far (a campaign meets a new boss and its stage every ten
// levels): the lazily made sprites that only the asset table holds are dropped (made again on
// their next Find), the pictures painted on first draw that only the table holds lose their
// pixels (painted again when next drawn), and every sprite's resampled copies go (made again from
// its pixels as they are next drawn: the menus draw many pictures at many sizes, 20 MB of copies).
// Making a picture takes nothing from the game's state, so a run plays the same whether its art
// was kept or made again.
#include <cstddef>

namespace tf {

class Engine;

/// Releases what is described above now; returns the bytes of pixels freed.
size_t ReleaseUnusedArt();
/// Calls ReleaseUnusedArt after every scene switch of `engine` (the old scene is gone by then and
/// the new one holds what it shows).
void ReleaseUnusedArtAfterSceneLoads(Engine& engine);

} // namespace tf
