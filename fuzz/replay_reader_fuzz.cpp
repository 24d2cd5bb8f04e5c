// libFuzzer target for the replay-file reader: any bytes must either read as a replay or be
// refused with ReplayFileError (anything else, a crash or sanitizer report, is a finding). A replay
// that reads must also write and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "replay/replay_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const tf::Replay replay = tf::ReadReplay(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.replay");
    if (!(tf::ReadReplay(tf::WriteReplay(replay), "rewritten.replay") == replay)) __builtin_trap();
  } catch (const tf::ReplayFileError&) {
  }
  return 0;
}
