// libFuzzer target for the save-file reader: any bytes must either read as a store or be refused
// with SaveError (anything else, a crash or sanitizer report, is a finding). A store that reads
// must also survive writing and reading again unchanged.
#include <cstddef>
#include <cstdint>
#include <span>

#include "save/save_error.h"
#include "save/save_file_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const tf::DataState state = tf::DecodeSaveFile(std::span<const uint8_t>(data, size));
    const std::vector<uint8_t> rewritten = tf::EncodeSaveFile(state);
    if (rewritten.size() <= tf::kMaxSaveFileBytes && !(tf::DecodeSaveFile(rewritten) == state)) __builtin_trap();
  } catch (const tf::SaveError&) {
  }
  return 0;
}
