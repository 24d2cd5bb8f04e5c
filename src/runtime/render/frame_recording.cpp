/*
 * Totals sprite and triangle draws by summing the lists of every group; canvas commands are not
 * counted.
 */
#include "runtime/render/frame_recording.h"

namespace tf {

size_t FrameRecording::SpriteCount() const {
  size_t n = 0;
  for (const Group& g : groups) n += g.sprites.size();
  return n;
}

size_t FrameRecording::TriangleCount() const {
  size_t n = 0;
  for (const Group& g : groups) n += g.triangles.size();
  return n;
}

} // namespace tf
