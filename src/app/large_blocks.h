#pragma once
// How the window's process hands large blocks back to the system. glibc maps blocks above its
// mmap threshold on their own and unmaps them when freed, but raises that threshold to the largest
// block freed so far (up to 32 MB): after the first picture or texture is freed (a ground, a
// stage picture, a GL texture), every later one comes from the heap and leaves a hole there when
// it goes, which stays resident (a boss stage's window: 9 MB). A fixed threshold of 2 MB keeps
// pictures, textures and songs mapped on their own; the heap's top is trimmed only past 32 MB
// free, so the frame's own allocations do not grow and shrink it every frame.
namespace tf {

/// Sets the policy above (glibc; elsewhere nothing). Call before the art is made.
void ReturnLargeBlocksToTheSystem();

} // namespace tf
