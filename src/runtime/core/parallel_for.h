#pragma once
// Work split over the machine's cores for start-up jobs whose pieces are independent (the sound
// clips synthesized, the rows of a large picture painted): `job(i)` runs once for every i in
// [0, count), on up to `ParallelWorkers()` threads, the calling thread among them. Returns when all
// are done. The pieces must not touch shared state; the results are the same however they are
// split. Builds without threads (the browser build) run the pieces in order on the calling thread.
//
//   ParallelFor(rows, [&](int y) { PaintRow(y); });
#include <functional>

namespace tf {

/// Threads ParallelFor uses at most: the cores, capped at 8; $TREADFIRE_WORKERS when set (1 runs
/// every piece on the calling thread); 1 without threads.
int ParallelWorkers();
void ParallelFor(int count, const std::function<void(int)>& job);

} // namespace tf
