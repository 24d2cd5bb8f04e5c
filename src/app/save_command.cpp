/*
 * Reads and edits the save file from the command line without starting the engine. Parse turns the
 * words into a SaveRequest or a UsageError, and RunSaveCommand then loads the whole store into a
 * DataState, answers from it, and for "set" writes it all back. Values are held scrambled in the
 * store and pass through SaveSystem::Crypt in both directions. Results go to one stream and
 * messages to the other, so output can be piped, and each kind of failure has its own exit code.
 */
#include "app/save_command.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <string_view>
#include <variant>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/command_line.h"
#include "runtime/core/paths.h"
#include "save/data_state.h"
#include "save/save_error.h"
#include "save/save_system.h"
#include "save/serialization_management.h"
#include "save/serializator_binary.h"
#include "save/utf8.h"

namespace tf {
namespace fs = std::filesystem;

namespace {

struct SaveRequest {
  std::vector<std::string> words;  // "save", the operation and its operands
  std::optional<std::string> dataDir;
  bool raw = false;
};

// Returned as a value rather than thrown, which keeps a badly typed command apart from a SaveError
// raised while working on the file.
struct UsageError {
  std::string message;
};

// On success the request holds "save", a known operation and exactly the operands it needs, so
// RunSaveCommand can index words without checking. Options are taken out wherever they stand.
std::variant<SaveRequest, UsageError> Parse(const std::vector<std::string>& args) {
  SaveRequest request;
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    // Only two leading dashes mark an option, so a value such as "-5" is an ordinary operand.
    // After a bare "--" everything is: "save set k -- --x" stores "--x" under k.
    if (optionsEnded || word.size() < 2 || word.compare(0, 2, "--") != 0) {
      request.words.push_back(word);
    } else if (word == "--") {
      optionsEnded = true;
    } else if (const FlagWord flag = SplitFlagWord(word); flag.name == "--raw") {
      if (flag.value) return UsageError{fmt::format("--raw takes no value, got '{}'", word)};
      request.raw = true;
    } else if (flag.name == "--data-dir") {
      // Both "--data-dir=DIR" and "--data-dir DIR" are accepted. The second form takes the next
      // word whatever it looks like, and the last one given wins.
      if (flag.value) request.dataDir = flag.value;
      else if (i + 1 >= args.size()) return UsageError{"--data-dir needs a folder after it"};
      else request.dataDir = args[++i];
    } else {
      return UsageError{fmt::format("unknown option '{}' for the save command", word)};
    }
  }
  if (request.dataDir && request.dataDir->empty()) return UsageError{"--data-dir needs a folder, not an empty word"};
  if (request.words.empty() || request.words[0] != "save") return UsageError{"expected the word 'save' first"};
  if (request.words.size() < 2) return UsageError{"expected an operation after 'save': show, get or set"};
  const std::string& op = request.words[1];
  const size_t operands = request.words.size() - 2;
  if (op == "show") {
    if (operands != 0) return UsageError{fmt::format("'save show' takes no words after it, found '{}'", request.words[2])};
  } else if (op == "get") {
    if (operands != 1) return UsageError{fmt::format("'save get' takes one KEY, found {} words", operands)};
  } else if (op == "set") {
    if (operands != 2) return UsageError{fmt::format("'save set' takes KEY and VALUE, found {} words", operands)};
    if (request.words[2].empty()) return UsageError{"'save set' needs a non-empty KEY"};
  } else {
    return UsageError{fmt::format("unknown save operation '{}'; expected show, get or set", op)};
  }
  if (request.raw && op != "show") return UsageError{"--raw belongs to 'save show' only"};
  // Operands start at index 2 and are reported from 1, so a bad VALUE in "save set KEY VALUE", at
  // index 3, is called word 2.
  for (size_t i = 2; i < request.words.size(); ++i)
    if (!IsWellFormedUtf8(request.words[i]))
      return UsageError{fmt::format("word {} after 'save {}' is not valid UTF-8", i - 1, op)};
  return request;
}

std::string Json(const std::optional<std::string>& text) {
  if (!text) return "null";
  // The arguments ask for one line, with non-ASCII characters escaped. Bytes that are not valid
  // UTF-8, as scrambled values may hold, are replaced instead of making dump throw.
  return nlohmann::json(*text).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

/// The pairs as a JSON array, one pair per line (the layout of .NET's dump tool).
void PrintPairs(const DataState& state, bool raw, std::ostream& out) {
  out << "[\n";
  const auto& items = state.items();
  for (size_t i = 0; i < items.size(); ++i) {
    // A copy, so unscrambling for display leaves the state as loaded. A null value skips Crypt and
    // prints as null, distinct from an empty string.
    std::optional<std::string> value = items[i].Value;
    if (value && !raw) value = SaveSystem::Crypt(*value);
    out << "  [" << Json(items[i].Key) << ", " << Json(value) << "]" << (i + 1 < items.size() ? ",\n" : "\n");
  }
  out << "]\n";
}

} // namespace

std::string SaveCommandUsage() {
  return "usage: treadfire save show [--raw]      print every pair as JSON (values unscrambled, or as stored)\n"
         "       treadfire save get KEY           print the value of KEY (exit 1 when absent)\n"
         "       treadfire save set KEY VALUE     store VALUE under KEY and save\n"
         "       --data-dir DIR may stand anywhere; the file is \"Data1\" in that folder\n";
}

int RunSaveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  auto parsed = Parse(args);
  if (auto* usage = std::get_if<UsageError>(&parsed)) {
    err << "treadfire save: " << usage->message << "\n\n" << SaveCommandUsage();
    return kSaveUsageError;
  }
  const SaveRequest& request = std::get<SaveRequest>(parsed);
  const std::string& op = request.words[1];
  const fs::path folder = request.dataDir ? fs::path(*request.dataDir) : Paths::DataDir();
  const fs::path file = folder / SerializationManagement::dataFile;

  try {
    std::error_code error;
    if (fs::exists(folder, error) && !fs::is_directory(folder, error))
      throw SaveError(fmt::format("the data folder {} is a file, not a folder", folder.string()));
    const bool exists = fs::exists(file, error);
    if (error) throw SaveError(fmt::format("cannot look for the save file {}: {}", file.string(), error.message()));
    // A missing file is an empty store and no failure: "show" prints an empty array, "get" reports
    // the key absent, and "set" starts a new file.
    DataState state = exists ? SerializatorBinary::LoadBinary(file) : DataState();
    if (op == "show") {
      // Sent to err so that out still carries nothing but JSON.
      if (!exists) err << "treadfire save: no save file at " << file.string() << " (an empty store)\n";
      PrintPairs(state, request.raw, out);
      return kSaveOk;
    }
    const std::string& key = request.words[2];
    if (op == "get") {
      const SaveData* item = state.Find(key);
      // An empty KEY gets past Parse for "get" and is answered here as absent, whatever the store
      // holds; "set" refuses one.
      if (!item || key.empty()) {
        err << "treadfire save: key \"" << key << "\" is absent from " << file.string() << "\n";
        return kSaveKeyAbsent;
      }
      out << SaveSystem::Crypt(item->Value.value_or(std::string())) << "\n";
      return kSaveOk;
    }
    // This changes only the copy in memory. The other pairs were loaded with it and are written
    // back together by SaveBinary.
    state.Put(key, SaveSystem::Crypt(request.words[3]));
    // Lets a first "set" work in a folder that does not exist yet; "show" and "get" return earlier
    // and create nothing.
    fs::create_directories(folder, error);
    SerializatorBinary::SaveBinary(state, file);
    return kSaveOk;
  } catch (const SaveError& e) {
    err << "treadfire save: " << e.what() << "\n";
    return kSaveFileError;
  }
}

// The form RunToolCommand calls; the longer one lets a caller supply its own streams.
int RunSaveCommand(const std::vector<std::string>& args) { return RunSaveCommand(args, std::cout, std::cerr); }

} // namespace tf
