/*
 * Turns a Replay into JSON text and back, and loads or saves that text as a file. WriteReplay lays
 * out the top level by hand, with long lists one entry per line, and ReadReplay walks the parsed
 * tree through Reader, which checks types, ranges and order and throws ReplayFileError at the
 * first problem. Both sides share the event names, the base64 alphabet and the digest width, so a
 * change to one side needs the matching change in the other. Loading reports failure by exception,
 * while a failed write in SaveReplay comes back as false with an error text.
 */
#include "replay/replay_file.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace tf {
namespace {

using nlohmann::json;

// 64 MiB, as a shift by 20 multiplies by 1,048,576. LoadReplay applies it to the size on disk
// before reading, ReadReplay to the text it is given.
constexpr size_t kMaxFileBytes = size_t(64) << 20;
// The 32-bit maximum, so that a frame number fits a `long` on platforms where that type has only
// 32 bits, such as Windows.
constexpr long kMaxFrames = std::numeric_limits<int32_t>::max();
constexpr size_t kDigestHexPerObject = 16;  // name index, position, rotation, health: 4 hex digits each

// ---------------------------------------------------------------- base64 (the data files' bytes)

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs three bytes into 24 bits and writes them as four 6-bit digits. Missing bytes of the last
// group count as zero bits and their digits become '=': the single byte 0x4D gives the digits 19
// and 16, so "TQ==". No bytes give an empty text.
std::string EncodeBase64(const std::vector<uint8_t>& bytes) {
  std::string out;
  // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t v = uint32_t(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= uint32_t(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) v |= bytes[i + 2];
    out += kBase64[(v >> 18) & 63];
    out += kBase64[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? kBase64[(v >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kBase64[v & 63] : '=';
  }
  return out;
}

// Accepts only whole groups of four characters without line breaks or spaces, as EncodeBase64
// writes them. An empty text is valid and gives no bytes, which is how an empty data file comes
// back; nullopt means malformed text.
std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  std::vector<uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    int pad = 0;
    uint32_t v = 0;
    for (size_t k = 0; k < 4; ++k) {
      char c = text[i + k];
      // Padding is allowed only in the last group, as its fourth character or as its third and
      // fourth together: "TQ==" passes, while in "TQ=A" the '=' falls through to the digit lookup
      // and is refused.
      if (c == '=' && last && k >= 2 && (k == 3 || text[i + 3] == '=')) {
        ++pad;
        // Padding still shifts by 6 bits, so that the real bytes end up at the same positions as
        // in a full group.
        v <<= 6;
        continue;
      }
      int d = value(c);
      if (d < 0 || pad > 0) return std::nullopt;
      v = (v << 6) | uint32_t(d);
    }
    // A group yields 3 bytes less its padding: "TQ==" leaves v at 0x4D0000 with pad 2, so only
    // 0x4D is written.
    out.push_back(uint8_t(v >> 16));
    if (pad < 2) out.push_back(uint8_t(v >> 8));
    if (pad < 1) out.push_back(uint8_t(v));
  }
  return out;
}

// ---------------------------------------------------------------- texts of the fields

const char* EventKindName(InputEvent::Kind kind) {
  switch (kind) {
    case InputEvent::Kind::PointerDown: return "down";
    case InputEvent::Kind::PointerMove: return "move";
    case InputEvent::Kind::PointerUp: return "up";
    case InputEvent::Kind::PointerCancel: return "cancel";
    case InputEvent::Kind::KeyDown: return "key-down";
    case InputEvent::Kind::KeyUp: return "key-up";
  }
  return "?";
}

// Searches the names EventKindName writes, so both directions stay in step. A new kind needs a
// case there and an entry in this list, or recordings that contain it cannot be read back.
std::optional<InputEvent::Kind> EventKindFromName(std::string_view name) {
  for (InputEvent::Kind k : {InputEvent::Kind::PointerDown, InputEvent::Kind::PointerMove, InputEvent::Kind::PointerUp,
                             InputEvent::Kind::PointerCancel, InputEvent::Kind::KeyDown, InputEvent::Kind::KeyUp})
    if (name == EventKindName(k)) return k;
  return std::nullopt;
}

std::string Hex64(uint64_t v) { return fmt::format("{:016x}", v); }

// Takes exactly `digits` lowercase digits, the form the writer produces with leading zeros: "00ff"
// with 4 digits is 255, while "ff" and "00FF" are refused. The callers ask for 4 or 16, and 16
// digits fill the 64 bits exactly.
std::optional<uint64_t> ParseHex(std::string_view text, size_t digits) {
  if (text.size() != digits) return std::nullopt;
  uint64_t v = 0;
  for (char c : text) {
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (d < 0) return std::nullopt;
    v = (v << 4) | uint64_t(d);
  }
  return v;
}

// ---------------------------------------------------------------- writing

// One JSON value per line for the long lists, so that a replay file reads (and diffs) frame by frame.
void WriteList(std::string& out, const char* key, const std::vector<json>& items, bool last = false) {
  // The key goes in unescaped, so callers must pass plain names. `last` leaves out the comma after
  // the list, because JSON allows none before the closing brace.
  out += fmt::format("\"{}\": [", key);
  for (size_t i = 0; i < items.size(); ++i) out += (i ? ",\n  " : "\n  ") + items[i].dump();
  out += items.empty() ? "]" : "\n]";
  out += last ? "\n" : ",\n";
}

// The shortest text that reads back as the same float (through the reader's double), so that
// pointer positions stay short; the double's own digits when that one would not.
std::string FloatText(float f) {
  // For 0.1f this gives "0.1", where the widened double would print as 0.10000000149011612.
  std::string text = fmt::format("{}", f);
  if (float(std::strtod(text.c_str(), nullptr)) != f) text = json(double(f)).dump();
  return text;
}

json PointOf(Vec2 v) { return json::array({v.x, v.y}); }

} // namespace

// The top level is assembled as text because a json object would sort its keys and put everything
// on one line. Every piece but the last must therefore end with its own comma. Small values and
// the `run` object still go through dump(), which takes care of the escaping.
std::string WriteReplay(const Replay& r) {
  json run = json::object();
  run["scene"] = r.run.scene ? json(*r.run.scene) : json(nullptr);
  run["level"] = r.run.level ? json(*r.run.level) : json(nullptr);
  run["bot"] = r.run.bot;
  // Written only when they differ from the defaults, so that the recordings made before them read
  // and write the same.
  if (r.run.botSkill != "expert") run["botSkill"] = r.run.botSkill;
  if (r.run.noRepairs) run["noRepairs"] = true;
  run["campaign"] = r.run.campaign;
  run["maxAttempts"] = r.run.maxAttempts;
  run["untilLevel"] = r.run.untilLevel;
  // An unset optional is written as null rather than left out, since ReadReplay requires the key
  // and reads null as unset.
  run["frames"] = r.run.frames ? json(*r.run.frames) : json(nullptr);
  // The text decides whether there is a script: a name without a text is not written, and a text
  // without a name reads back with an empty name.
  run["script"] = r.run.scriptText ? json{{"name", r.run.scriptName.value_or("")}, {"text", *r.run.scriptText}} : json(nullptr);
  run["headless"] = r.run.headless;

  json files = json::object();
  for (const auto& [name, bytes] : r.dataFiles) files[name] = EncodeBase64(bytes);

  std::string out = "{\n";
  out += fmt::format("\"format\": {},\n\"version\": {},\n", json(kReplayFormat).dump(), kReplayVersion);
  out += fmt::format("\"game\": {},\n\"assets\": {},\n", json(r.game).dump(), json(r.assets).dump());
  out += fmt::format("\"run\": {},\n\"seed\": {},\n", run.dump(), r.seed);
  out += fmt::format("\"settings\": {},\n\"dataFiles\": {},\n", json(r.settings).dump(), files.dump());
  out += fmt::format("\"frames\": {},\n", r.frames);

  std::vector<json> list;
  // Each entry covers `count` consecutive frames of equal length, so [3, 0.5] and [2, 0.25]
  // describe 5 frames. The reader insists that the counts add up to `frames`.
  for (const FrameTimes& t : r.frameTimes) list.push_back(json::array({t.count, t.seconds}));
  WriteList(out, "frameTimes", list);
  list.clear();
  for (const ViewportChange& v : r.viewports)
    list.push_back(json::array({v.frame, PointOf(v.viewport.windowSize), PointOf(v.viewport.origin), PointOf(v.viewport.size)}));
  WriteList(out, "viewports", list);
  list.clear();
  for (const TimeScaleChange& t : r.timeScales) list.push_back(json::array({t.frame, t.scale}));
  WriteList(out, "timeScales", list);
  out += fmt::format("\"returnsToFront\": {},\n", json(r.returnsToFront).dump());
  list.clear();
  out += "\"events\": [";
  for (size_t i = 0; i < r.events.size(); ++i) {
    const RecordedEvent& e = r.events[i];
    // Events are formatted directly instead of through json values, which would widen the floats
    // and lose the short digits of FloatText.
    out += fmt::format("{}[{}, \"{}\"", i ? ",\n  " : "\n  ", e.frame, EventKindName(e.event.kind));
    switch (e.event.kind) {
      case InputEvent::Kind::KeyDown:
      case InputEvent::Kind::KeyUp: out += fmt::format(", {}", int(e.event.key)); break;
      // A cancel has no further values; the reader expects 2 for it, 3 for a key and 4 for the
      // other pointer events.
      case InputEvent::Kind::PointerCancel: break;
      default: out += fmt::format(", {}, {}", FloatText(e.event.position.x), FloatText(e.event.position.y));
    }
    out += "]";
  }
  out += r.events.empty() ? "],\n" : "\n],\n";

  // Object names once, in order of first use; checkpoints refer to them by index.
  std::vector<std::string> names;
  std::map<std::string, size_t> index;
  list.clear();
  for (const Checkpoint& c : r.checkpoints) {
    std::string objects;
    objects.reserve(c.state.objects.size() * kDigestHexPerObject);
    for (const ObjectDigest& o : c.state.objects) {
      // The candidate index is the current size of `names`, which is where a new name is appended
      // next, so the map and the list stay aligned. For a known name try_emplace changes nothing
      // and returns the index it already has.
      auto [it, added] = index.try_emplace(o.name, names.size());
      if (added) names.push_back(o.name);
      // Fixed widths make separators unnecessary. Name index 1, position 0x00ff, rotation 0 and
      // health 0x0064 become "000100ff00000064". The order of the four parts must match the one in
      // ReadReplay.
      objects += fmt::format("{:04x}{:04x}{:04x}{:04x}", it->second, o.position, o.rotation, o.health);
    }
    // The 64-bit values are written as hex text because tools that read JSON numbers as doubles
    // would round them above 2^53.
    list.push_back(json{{"frame", c.frame}, {"hash", Hex64(c.state.hash)}, {"scene", c.state.scene},
                        {"score", c.state.score}, {"coins", c.state.coins}, {"random", Hex64(c.state.random)},
                        {"objects", std::move(objects)}});
  }
  out += fmt::format("\"names\": {},\n", json(names).dump());
  WriteList(out, "checkpoints", list, true);
  out += "}\n";
  return out;
}

namespace {

// Reads the JSON tree of a replay file, failing at the first problem with its place.
class Reader {
public:
  explicit Reader(std::string file) : file_(std::move(file)) {}

  // Marked noreturn, so the checks below can carry on after a failed test without a return of
  // their own. `where` is a path from the root `$`, giving messages such as "a.json: $.seed:
  // expected a non-negative whole number".
  [[noreturn]] void Fail(const std::string& where, const std::string& expected) const {
    throw ReplayFileError(fmt::format("{}: {}: expected {}", file_, where, expected));
  }

  // Uses find because operator[] on a const json must not be given a missing key. The returned
  // reference points into the parsed tree and is valid only as long as that tree lives.
  const json& Member(const json& object, const std::string& where, const char* key) const {
    auto it = object.find(key);
    if (it == object.end()) Fail(where + "." + key, "a value (it is missing)");
    return *it;
  }
  const json& Array(const json& object, const std::string& where, const char* key) const {
    const json& v = Member(object, where, key);
    if (!v.is_array()) Fail(where + "." + key, "an array");
    return v;
  }
  std::string Text(const json& v, const std::string& where) const {
    if (!v.is_string()) Fail(where, "a text");
    return v.get<std::string>();
  }
  bool Bool(const json& v, const std::string& where) const {
    if (!v.is_boolean()) Fail(where, "true or false");
    return v.get<bool>();
  }
  // Both limits are inclusive. A number written with a fraction is refused even when it is whole,
  // so 3.0 does not pass for 3.
  int64_t Integer(const json& v, const std::string& where, int64_t min, int64_t max) const {
    int64_t n = 0;
    if (v.is_number_unsigned() && v.get<uint64_t>() <= uint64_t(std::numeric_limits<int64_t>::max())) n = v.get<int64_t>();
    else if (v.is_number_integer()) n = v.get<int64_t>();
    else Fail(where, fmt::format("a whole number from {} to {}", min, max));
    if (n < min || n > max) Fail(where, fmt::format("a whole number from {} to {}, not {}", min, max, n));
    return n;
  }
  // The limits are compared as doubles, before narrowing, so a value too large for the range is
  // reported instead of being squeezed into a float.
  float Float(const json& v, const std::string& where, double min, double max) const {
    if (!v.is_number()) Fail(where, "a number");
    double d = v.get<double>();
    if (!std::isfinite(d) || d < min || d > max) Fail(where, fmt::format("a number from {} to {}", min, max));
    return float(d);
  }
  // Checks only that the entry is an array of a fitting size, so that the caller may index it up
  // to minSize; the values inside still need their own checks. `i` must be below the size of
  // `array`.
  const json& Item(const json& array, const std::string& where, size_t i, size_t minSize, size_t maxSize) const {
    const json& v = array[i];
    if (!v.is_array() || v.size() < minSize || v.size() > maxSize)
      Fail(where, minSize == maxSize ? fmt::format("an array of {} values", minSize)
                                     : fmt::format("an array of {} to {} values", minSize, maxSize));
    return v;
  }
  // A frame number of a list in frame order.
  long Frame(const json& v, const std::string& where, long frames, long& previous, bool strictly = false) const {
    // The maximum of at least 1 keeps the range from turning into 1 to 0 when the replay has no
    // frames.
    long f = long(Integer(v, where, 1, std::max<long>(frames, 1)));
    // `previous` carries the last frame from one call to the next, so the caller resets it before
    // each list. After frame 7 another 7 is accepted by default but refused when `strictly` is
    // set, and 6 is refused either way.
    if (f < previous || (strictly && f == previous))
      Fail(where, fmt::format("frame {} or later (the list is in frame order)", strictly ? previous + 1 : previous));
    previous = f;
    return f;
  }
  Vec2 Point(const json& v, const std::string& where) const {
    if (!v.is_array() || v.size() != 2) Fail(where, "[x, y]");
    return {Float(v[0], where + "[0]", -1e7, 1e7), Float(v[1], where + "[1]", -1e7, 1e7)};
  }

private:
  std::string file_;
};

} // namespace

// Checks the size, the JSON syntax, the format and the version before any other field, so that a
// foreign or differently versioned file is reported as such and not as one with a missing field.
// Keys are looked up by name, so their order in the file does not matter. The result is returned
// only when everything passed.
Replay ReadReplay(std::string_view text, const std::string& fileName) {
  Reader in(fileName);
  if (text.size() > kMaxFileBytes) in.Fail("the file", fmt::format("at most {} MiB", kMaxFileBytes >> 20));
  json root;
  try {
    root = json::parse(text.begin(), text.end());
  } catch (const json::parse_error& e) {
    // parse_error is itself a json::exception, so its handler has to stand first for the byte
    // position to be reported.
    in.Fail(fmt::format("byte {}", e.byte), "JSON (the file is cut short or is no replay file)");
  } catch (const json::exception&) {
    // A number beyond a double's range, and the like.
    in.Fail("the file", "JSON whose numbers fit (the file is no replay file)");
  }
  if (!root.is_object()) in.Fail("$", "an object");
  {
    const json& format = in.Member(root, "$", "format");
    if (!format.is_string() || format.get<std::string>() != kReplayFormat)
      in.Fail("$.format", fmt::format("\"{}\" (this is not a replay file)", kReplayFormat));
  }
  {
    int64_t version = in.Integer(in.Member(root, "$", "version"), "$.version", 0, std::numeric_limits<int32_t>::max());
    if (version != kReplayVersion)
      in.Fail("$.version", fmt::format("{}, the one version this game reads (the file has {})", kReplayVersion, version));
  }

  Replay r;
  r.game = in.Text(in.Member(root, "$", "game"), "$.game");
  r.assets = in.Text(in.Member(root, "$", "assets"), "$.assets");

  const json& run = in.Member(root, "$", "run");
  if (!run.is_object()) in.Fail("$.run", "an object");
  // The key must be present but may be null, which leaves the optional unset. The same goes for
  // `level`, `frames` and `script`.
  if (const json& v = in.Member(run, "$.run", "scene"); !v.is_null()) r.run.scene = in.Text(v, "$.run.scene");
  if (const json& v = in.Member(run, "$.run", "level"); !v.is_null()) r.run.level = int(in.Integer(v, "$.run.level", 0, 39));
  r.run.bot = in.Bool(in.Member(run, "$.run", "bot"), "$.run.bot");
  r.run.campaign = in.Bool(in.Member(run, "$.run", "campaign"), "$.run.campaign");
  // These two keys may be missing, because the writer leaves them out at their defaults; the
  // Replay then keeps its initial values.
  if (run.contains("botSkill")) r.run.botSkill = in.Text(run["botSkill"], "$.run.botSkill");
  if (run.contains("noRepairs")) r.run.noRepairs = in.Bool(run["noRepairs"], "$.run.noRepairs");
  r.run.maxAttempts = int(in.Integer(in.Member(run, "$.run", "maxAttempts"), "$.run.maxAttempts", 1, 1000000));
  r.run.untilLevel = int(in.Integer(in.Member(run, "$.run", "untilLevel"), "$.run.untilLevel", 0, 39));
  if (const json& v = in.Member(run, "$.run", "frames"); !v.is_null()) r.run.frames = long(in.Integer(v, "$.run.frames", 0, kMaxFrames));
  if (const json& v = in.Member(run, "$.run", "script"); !v.is_null()) {
    if (!v.is_object()) in.Fail("$.run.script", "an object {\"name\", \"text\"} or null");
    r.run.scriptName = in.Text(in.Member(v, "$.run.script", "name"), "$.run.script.name");
    r.run.scriptText = in.Text(in.Member(v, "$.run.script", "text"), "$.run.script.text");
  }
  r.run.headless = in.Bool(in.Member(run, "$.run", "headless"), "$.run.headless");

  {
    const json& seed = in.Member(root, "$", "seed");
    if (!seed.is_number_unsigned() && !(seed.is_number_integer() && seed.get<int64_t>() >= 0))
      in.Fail("$.seed", "a non-negative whole number");
    // Read directly instead of through Integer, whose int64_t limits would cut off the upper half
    // of the seed's range.
    r.seed = seed.get<uint64_t>();
  }
  const json& settings = in.Array(root, "$", "settings");
  for (size_t i = 0; i < settings.size(); ++i) {
    std::string where = fmt::format("$.settings[{}]", i);
    std::string s = in.Text(settings[i], where);
    // An empty text contains no '=' and fails the first test, so front() is never called on it.
    // "A=1" and "A=" pass, "=1" does not.
    if (s.find('=') == std::string::npos || s.front() == '=') in.Fail(where, "KEY=VALUE");
    r.settings.push_back(std::move(s));
  }
  const json& files = in.Member(root, "$", "dataFiles");
  if (!files.is_object()) in.Fail("$.dataFiles", "an object of file name: base64 bytes");
  for (auto it = files.begin(); it != files.end(); ++it) {
    std::string where = fmt::format("$.dataFiles[{}]", json(it.key()).dump());
    // The key names a file that is written into a folder when the data files are restored, so it
    // has to be a plain file name. It is checked before the bytes are decoded.
    if (!IsPlainFileName(it.key())) in.Fail(where, kPlainFileNameRule);
    auto bytes = DecodeBase64(in.Text(it.value(), where));
    if (!bytes) in.Fail(where, "the file's bytes in base64");
    r.dataFiles[it.key()] = std::move(*bytes);
  }

  r.frames = long(in.Integer(in.Member(root, "$", "frames"), "$.frames", 0, kMaxFrames));
  const long frames = r.frames;

  const json& times = in.Array(root, "$", "frameTimes");
  long counted = 0;
  for (size_t i = 0; i < times.size(); ++i) {
    std::string where = fmt::format("$.frameTimes[{}]", i);
    const json& t = in.Item(times, where, i, 2, 2);
    FrameTimes ft;
    // A count may not exceed the frames still uncovered. The lower limit of 1 keeps the range
    // valid once all are covered; an extra entry then gets past this line and fails the total
    // below. With 5 frames, [3, …] and [2, …] fit, and a further [1, …] makes 6.
    ft.count = long(in.Integer(t[0], where + "[0]", 1, std::max<long>(frames - counted, 1)));
    ft.seconds = in.Float(t[1], where + "[1]", 0, 1);
    counted += ft.count;
    if (counted > frames) in.Fail(where + "[0]", fmt::format("at most {} frames in all ($.frames)", frames));
    r.frameTimes.push_back(ft);
  }
  if (counted != frames) in.Fail("$.frameTimes", fmt::format("times for all {} frames, not {}", frames, counted));

  const json& viewports = in.Array(root, "$", "viewports");
  // Frames are numbered from 1, so each list starts over from there. Several entries of a list may
  // share a frame.
  long previous = 1;
  for (size_t i = 0; i < viewports.size(); ++i) {
    std::string where = fmt::format("$.viewports[{}]", i);
    const json& v = in.Item(viewports, where, i, 4, 4);
    ViewportChange c;
    c.frame = in.Frame(v[0], where + "[0]", frames, previous);
    c.viewport.windowSize = in.Point(v[1], where + "[1]");
    c.viewport.origin = in.Point(v[2], where + "[2]");
    c.viewport.size = in.Point(v[3], where + "[3]");
    r.viewports.push_back(c);
  }
  const json& scales = in.Array(root, "$", "timeScales");
  previous = 1;
  for (size_t i = 0; i < scales.size(); ++i) {
    std::string where = fmt::format("$.timeScales[{}]", i);
    const json& v = in.Item(scales, where, i, 2, 2);
    r.timeScales.push_back({in.Frame(v[0], where + "[0]", frames, previous), in.Float(v[1], where + "[1]", 0, 1000)});
  }
  const json& fronts = in.Array(root, "$", "returnsToFront");
  previous = 1;
  for (size_t i = 0; i < fronts.size(); ++i)
    r.returnsToFront.push_back(in.Frame(fronts[i], fmt::format("$.returnsToFront[{}]", i), frames, previous));

  const json& events = in.Array(root, "$", "events");
  previous = 1;
  for (size_t i = 0; i < events.size(); ++i) {
    std::string where = fmt::format("$.events[{}]", i);
    const json& v = in.Item(events, where, i, 2, 4);
    RecordedEvent e;
    e.frame = in.Frame(v[0], where + "[0]", frames, previous);
    std::optional<InputEvent::Kind> kind;
    // A value that is no text leaves `kind` empty and gets the same message as an unknown name.
    if (v[1].is_string()) kind = EventKindFromName(v[1].get<std::string>());
    if (!kind) in.Fail(where + "[1]", "\"down\", \"move\", \"up\", \"cancel\", \"key-down\" or \"key-up\"");
    e.event.kind = *kind;
    // The size check above only allows 2 to 4 values; the exact number depends on the kind, and
    // v[2] and v[3] may be read only after it has been confirmed.
    const size_t wanted = *kind == InputEvent::Kind::PointerCancel                               ? 2
                          : *kind == InputEvent::Kind::KeyDown || *kind == InputEvent::Kind::KeyUp ? 3
                                                                                                 : 4;
    if (v.size() != wanted) in.Fail(where, fmt::format("an array of {} values for \"{}\"", wanted, EventKindName(*kind)));
    // SDL_NUM_SCANCODES is a count, so the highest valid code is one less.
    if (wanted == 3) e.event.key = SDL_Scancode(in.Integer(v[2], where + "[2]", 0, SDL_NUM_SCANCODES - 1));
    if (wanted == 4) e.event.position = {in.Float(v[2], where + "[2]", -1e7, 1e7), in.Float(v[3], where + "[3]", -1e7, 1e7)};
    r.events.push_back(e);
  }

  const json& namesJson = in.Array(root, "$", "names");
  std::vector<std::string> names;
  // Read before the checkpoints, whose objects refer to these names by index.
  for (size_t i = 0; i < namesJson.size(); ++i) names.push_back(in.Text(namesJson[i], fmt::format("$.names[{}]", i)));

  const json& checkpoints = in.Array(root, "$", "checkpoints");
  // A replay without one would "match" whatever the run does.
  if (checkpoints.empty()) in.Fail("$.checkpoints", "at least one checkpoint (a replay that checks nothing is no check)");
  // Starts at 0 rather than 1 because checkpoints must have strictly increasing frames; from 1, a
  // checkpoint at frame 1 would be refused.
  previous = 0;
  for (size_t i = 0; i < checkpoints.size(); ++i) {
    std::string where = fmt::format("$.checkpoints[{}]", i);
    const json& v = checkpoints[i];
    if (!v.is_object()) in.Fail(where, "an object");
    Checkpoint c;
    c.frame = in.Frame(in.Member(v, where, "frame"), where + ".frame", frames, previous, true);
    auto hex64 = [&](const char* key) {
      std::string w = where + "." + key;
      auto value = ParseHex(in.Text(in.Member(v, where, key), w), 16);
      if (!value) in.Fail(w, "16 hexadecimal digits (0-9, a-f)");
      return *value;
    };
    c.state.hash = hex64("hash");
    c.state.random = hex64("random");
    c.state.scene = in.Text(in.Member(v, where, "scene"), where + ".scene");
    c.state.score = int32_t(in.Integer(in.Member(v, where, "score"), where + ".score", INT32_MIN, INT32_MAX));
    c.state.coins = int32_t(in.Integer(in.Member(v, where, "coins"), where + ".coins", INT32_MIN, INT32_MAX));
    std::string objects = in.Text(in.Member(v, where, "objects"), where + ".objects");
    // With whole rows guaranteed here, each 4-digit slice below is complete. An empty text is
    // allowed and means a checkpoint without objects.
    if (objects.size() % kDigestHexPerObject != 0)
      in.Fail(where + ".objects", fmt::format("{} hexadecimal digits per object", kDigestHexPerObject));
    for (size_t at = 0; at < objects.size(); at += kDigestHexPerObject) {
      std::string w = fmt::format("{}.objects (object #{})", where, at / kDigestHexPerObject);
      uint16_t part[4];
      for (size_t k = 0; k < 4; ++k) {
        // The parts of a row start at digits 0, 4, 8 and 12; the second object's rotation, for
        // example, is at 16 + 4 * 2 = 24.
        auto value = ParseHex(std::string_view(objects).substr(at + 4 * k, 4), 4);
        if (!value) in.Fail(w, "hexadecimal digits (0-9, a-f)");
        part[k] = uint16_t(*value);
      }
      if (part[0] >= names.size()) in.Fail(w, fmt::format("a name index below {} ($.names)", names.size()));
      // The index is turned back into the full name, so a loaded checkpoint no longer depends on
      // the file's name table.
      c.state.objects.push_back({names[part[0]], part[1], part[2], part[3]});
    }
    r.checkpoints.push_back(std::move(c));
  }
  return r;
}

Replay LoadReplay(const std::filesystem::path& file) {
  const std::string name = file.string();
  std::error_code error;
  // The error_code overload does not throw a filesystem_error, so a missing file is reported as a
  // ReplayFileError like the other failures. Asking for the size first also keeps an oversized
  // file out of memory.
  const auto size = std::filesystem::file_size(file, error);
  if (error) throw ReplayFileError(fmt::format("{}: cannot be read: {}", name, error.message()));
  if (size > kMaxFileBytes) throw ReplayFileError(fmt::format("{}: the file: expected at most {} MiB", name, kMaxFileBytes >> 20));
  // Binary mode keeps the bytes as they are, so byte positions in parse errors match the file on
  // platforms that translate line ends.
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in && !in.eof()) throw ReplayFileError(fmt::format("{}: cannot be read", name));
  return ReadReplay(text.str(), name);
}

bool SaveReplay(const Replay& replay, const std::filesystem::path& file, std::string& error) {
  // An existing file is emptied at this point, before the new text is written.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << WriteReplay(replay);
  // Closing flushes the buffer, so a full disk may show up only here. Since a stream stays failed
  // after an error, the one test below covers opening, writing and closing.
  out.close();
  if (!out) {
    error = fmt::format("{}: cannot be written", file.string());
    return false;
  }
  return true;
}

} // namespace tf
