#include "runtime/render/unused_art.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "runtime/core/assets.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/render/sprite_image.h"

namespace tf {

size_t ReleaseUnusedArt() {
  size_t bytes = 0;
  Assets::ReleaseUnusedLazy<SpriteImage>([&](const SpriteImage& sprite) {
    bytes += sprite.pixels.capacity() * sizeof(uint32_t);
    for (const SpriteScaleCache::Entry& e : sprite.scaled.entries) bytes += e.image.pixels.capacity() * sizeof(uint32_t);
  });
  Assets::ForEach<SpriteImage>([&](const SpriteImage& sprite, bool onlyHere) {
    if (onlyHere) bytes += sprite.ReleasePixels();
    // The copies resampled for the sizes the scenes so far drew it at (menus show many pictures
    // at many sizes): made again as the new scene draws them.
    bytes += sprite.DropScaledCopies();
  });
#ifdef __GLIBC__
  // Pictures freed from the heap (glibc raises its mmap threshold to the largest block freed, so
  // later pictures come from the heap) go back to the system, not only to the allocator.
  if (bytes > 0) malloc_trim(0);
#endif
  return bytes;
}

void ReleaseUnusedArtAfterSceneLoads(Engine& engine) {
  engine.OnSceneLoaded([](Scene& scene) {
    if (const size_t bytes = ReleaseUnusedArt(); bytes > 0)
      Log::Info("Art that \"{}\" does not show was let go: {} KiB", scene.name(), bytes / 1024);
  });
}

} // namespace tf
