#pragma once
#include <cstdint>

namespace tf {

/// The phase of the frame in which a timeline event is stepped.
enum class UpdateMethod : int32_t {
  Update = 0,       // once per rendered frame, during the frame updates
  FixedUpdate = 1,  // once per physics step
  LateUpdate = 2,   // once per rendered frame, after all frame updates
};

} // namespace tf
