#pragma once
// `treadfire save ...`: inspects and edits the save file "Data1" of the data folder.
//   save show [--raw]     every pair as a JSON array of [key, value] in file order, values
//                         unscrambled (or as stored with --raw), null for a null string
//   save get KEY          the unscrambled value on one line
//   save set KEY VALUE    stores VALUE as a string and saves the file
// `--data-dir DIR` (or --data-dir=DIR) may stand anywhere; "--" ends the options, and words with
// a single leading "-" are ordinary words (negative numbers).
#include <iosfwd>
#include <string>
#include <vector>

namespace tf {

/// Exit codes of the save command.
enum SaveCommandExit : int {
  kSaveOk = 0,
  kSaveKeyAbsent = 1,
  kSaveUsageError = 2,
  kSaveFileError = 3,  // the save file cannot be read or written
};

/// `args`: every command-line word after the program name, "save" included. Output goes to
/// `out`, messages to `err`. Returns one of SaveCommandExit.
int RunSaveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
/// The same with standard output and standard error.
int RunSaveCommand(const std::vector<std::string>& args);

/// The usage lines of the save command.
std::string SaveCommandUsage();

} // namespace tf
