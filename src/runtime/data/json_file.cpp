#include "runtime/data/json_file.h"

#include <fstream>
#include <sstream>
#include <algorithm>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace tf {
namespace {

struct TooDeep {};

// Follows the parser through the document, so that problems can name the path reached.
class PathTracker {
public:
  explicit PathTracker(std::string_view file, DataProblems& problems) : file_(file), problems_(problems) {}

  bool OnEvent(DataValue::parse_event_t event, const DataValue& parsed) {
    using E = DataValue::parse_event_t;
    switch (event) {
    case E::object_start:
      ElementStarts();
      CheckDepth();
      stack_.push_back(Frame{true});
      break;
    case E::array_start:
      ElementStarts();
      CheckDepth();
      stack_.push_back(Frame{false});
      break;
    case E::key: {
      Frame& top = stack_.back();
      top.key = parsed.get_ref<const std::string&>();
      top.hasKey = true;
      // Objects have few keys: a linear search beats hashing here.
      bool repeated = std::find(top.keys.begin(), top.keys.end(), top.key) != top.keys.end();
      top.keys.push_back(top.key);
      if (repeated)
        problems_.push_back({std::string(file_), Path(), fmt::format("expected each key once in an object, got \"{}\" again", top.key)});
      break;
    }
    case E::value:
      ElementStarts();
      break;
    case E::object_end:
    case E::array_end:
      stack_.pop_back();
      break;
    }
    return true;
  }

  std::string Path() const {
    std::string path;
    for (const Frame& f : stack_) {
      // Appended piece by piece: `"/" + std::string` trips g++ 12's -Wrestrict in optimized builds.
      if (f.isObject && f.hasKey) path.append("/").append(JsonPointerSegment(f.key));
      if (!f.isObject && f.count > 0) path.append("/").append(std::to_string(f.count - 1));
    }
    return path;
  }

private:
  struct Frame {
    bool isObject;
    bool hasKey = false;
    std::string key;
    size_t count = 0;  // elements started so far (arrays)
    std::vector<std::string> keys;
  };

  // Every later pass over a value (reading, printing, freeing) may recurse once per level: a
  // file nested deeper than any real one is refused while it is parsed.
  void CheckDepth() const {
    if (stack_.size() >= kMaxDataDepth) throw TooDeep{};
  }

  void ElementStarts() {
    if (!stack_.empty() && !stack_.back().isObject) ++stack_.back().count;
  }

  std::string_view file_;
  DataProblems& problems_;
  std::vector<Frame> stack_;
};

} // namespace

std::optional<DataValue> ParseDataText(std::string_view text, const std::string& file, DataProblems& problems) {
  PathTracker tracker(file, problems);
  try {
    return DataValue::parse(
        text, [&](int, DataValue::parse_event_t event, DataValue& parsed) { return tracker.OnEvent(event, parsed); });
  } catch (const TooDeep&) {
    problems.push_back({file, tracker.Path(), fmt::format("expected arrays and objects nested at most {} deep, got deeper nesting", kMaxDataDepth)});
    return std::nullopt;
  } catch (const nlohmann::json::exception& e) {  // parse_error, and out_of_range for a number like 1e400
    std::string what = e.what();
    size_t bracket = what.find("] ");
    if (bracket != std::string::npos) what.erase(0, bracket + 2);
    problems.push_back({file, tracker.Path(), "expected valid JSON, got a " + what});
    return std::nullopt;
  }
}

std::optional<DataValue> ReadDataFile(const std::filesystem::path& path, const std::string& file, DataProblems& problems) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problems.push_back({file, "", "expected a readable file, got one that cannot be opened"});
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseDataText(text.str(), file, problems);
}

std::string JsonPointerSegment(std::string_view key) {
  std::string out;
  out.reserve(key.size());
  for (char c : key) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

std::string ShortJson(const DataValue& value) {
  // A long text is cut before it is quoted: a 10 MB name must not be printed whole to show 60.
  constexpr size_t kLongText = 200;
  const bool longText = value.is_string() && value.get_ref<const std::string&>().size() > kLongText;
  std::string text = longText ? DataValue(value.get_ref<const std::string&>().substr(0, kLongText)).dump(-1, ' ', false, DataValue::error_handler_t::replace)
                              : value.dump(-1, ' ', false, DataValue::error_handler_t::replace);
  constexpr size_t kMax = 60;
  if (text.size() > kMax) {
    size_t cut = kMax - 3;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a UTF-8 sequence
    text = text.substr(0, cut) + "…";
  }
  return text;
}

} // namespace tf
