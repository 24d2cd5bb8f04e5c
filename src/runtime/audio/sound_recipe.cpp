/*
 * Turns JSON sound recipes into checked SoundRecipe values plus a list of error lines. Control
 * runs from folder to file to document, then to clips, instruments, parts and notes, and one
 * Reader per document adds each problem to the set's errors. Reading goes on after most problems,
 * so one pass can report several. ReadPart and ReadClip compare the error count before and after
 * their work and return nothing if it grew, so a faulty clip is left out whole while others
 * remain. Beats become seconds here, and repeated note sequences are written out to the end of the
 * clip.
 */
#include "runtime/audio/sound_recipe.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <concepts>
#include <cmath>
#include <fstream>
#include <map>
#include <span>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace tf {
namespace {

using nlohmann::json;
using KeyList = std::span<const std::string_view>;

// The fields an instrument may have; a part accepts these as well as kPartKeys. A field newly read
// in ReadInstrument must be added here too, or Keys reports it as unknown.
constexpr std::array<std::string_view, 14> kInstrumentKeys = {
    "wave", "frequency", "duty", "attack", "decay", "sustain", "release",
    "gate", "gain",      "pan",  "lowpass", "highpass", "tremolo", "vibrato"};
constexpr std::array<std::string_view, 6> kPartKeys = {"instrument", "notes", "step", "repeat", "start", "duration"};
constexpr std::array<std::string_view, 10> kClipKeys = {"name",   "seconds", "beats",       "tempo", "loop",
                                                        "stereo", "gain",    "instruments", "parts", "music"};
constexpr std::array<std::string_view, 1> kFileKeys = {"clips"};
constexpr std::array<std::string_view, 2> kModulationKeys = {"rate", "depth"};
// The error text in ReadInstrument spells these names out again, so a new wave has to be added in
// both places.
constexpr std::array<std::pair<std::string_view, Wave>, 5> kWaves = {
    {{"sine", Wave::Sine}, {"triangle", Wave::Triangle}, {"square", Wave::Square}, {"saw", Wave::Saw}, {"noise", Wave::Noise}}};

// Gives the JSON text of a value for an error line, at most 60 characters long: anything longer is
// cut to 57 and gets three dots.
std::string Shown(const json& value) {
  std::string text = value.dump();
  return text.size() > 60 ? text.substr(0, 57) + "..." : text;
}

// An empty path stands for the top of the document, so the result there is "clips" and not
// ".clips"; deeper down it is, for example, "clips[0].name".
std::string Join(const std::string& path, std::string_view key) {
  return path.empty() ? std::string(key) : fmt::format("{}.{}", path, key);
}

std::string Index(const std::string& path, size_t i) { return fmt::format("{}[{}]", path, i); }

// Reads values with checks; every problem becomes one line "file: path: expected …, got …".
class Reader {
public:
  // Holds the error list by reference, so the list must outlive the reader.
  Reader(std::string file, std::vector<std::string>& errors) : file_(std::move(file)), errors_(errors) {}

  size_t errorCount() const { return errors_.size(); }
  const std::string& file() const { return file_; }

  void Fail(const std::string& path, std::string_view expected, std::string_view got) {
    errors_.push_back(fmt::format("{}: {}: expected {}, got {}", file_, path.empty() ? "(top)" : path, expected, got));
  }
  // Restricted to json itself because json converts implicitly from strings: with a plain `const
  // json&` overload, a call that passes a string literal would be ambiguous.
  template <typename J>
    requires std::same_as<J, json>
  void Fail(const std::string& path, std::string_view expected, const J& got) {
    Fail(path, expected, std::string_view(Shown(got)));
  }

  bool Object(const json& value, const std::string& path, std::string_view what) {
    if (value.is_object()) return true;
    Fail(path, what, value);
    return false;
  }

  /// Reports every key of `object` that none of the lists allows.
  void Keys(const json& object, const std::string& path, std::initializer_list<KeyList> allowed) {
    // The reading functions treat an absent key as not set, so without this check a misspelt field
    // would be ignored silently.
    for (auto it = object.begin(); it != object.end(); ++it) {
      bool known = std::any_of(allowed.begin(), allowed.end(), [&](KeyList list) {
        return std::find(list.begin(), list.end(), it.key()) != list.end();
      });
      if (!known) {
        std::string names;
        for (KeyList list : allowed)
          for (std::string_view k : list) names += (names.empty() ? "" : ", ") + std::string(k);
        Fail(Join(path, it.key()), fmt::format("one of the fields {}", names), "an unknown field");
      }
    }
  }

  /// The number at `key` within [lo, hi]; nullopt when absent or wrong (then reported).
  std::optional<double> Number(const json& object, std::string_view key, const std::string& path, double lo, double hi) {
    auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    return NumberValue(*it, Join(path, key), lo, hi);
  }

  std::optional<double> NumberValue(const json& value, const std::string& path, double lo, double hi) {
    // Written as a negated range test so that NaN fails too; it would slip through a test for
    // below `lo` or above `hi`.
    if (!value.is_number() || !(value.get<double>() >= lo && value.get<double>() <= hi)) {
      Fail(path, fmt::format("a number from {} to {}", lo, hi), value);
      return std::nullopt;
    }
    return value.get<double>();
  }

  // Reads a fixed value or a [from, to] pair: 440 becomes {440, 440}, and [880, 220] becomes a
  // falling sweep. Both ends are read before the result is decided, so two wrong ends give two
  // error lines. Absent and wrong both return nullopt, but only wrong is reported.
  std::optional<Sweep> SweepValue(const json& object, std::string_view key, const std::string& path, double lo, double hi) {
    auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    std::string at = Join(path, key);
    if (it->is_number()) {
      auto v = NumberValue(*it, at, lo, hi);
      return v ? std::optional<Sweep>(Sweep{float(*v), float(*v)}) : std::nullopt;
    }
    if (it->is_array() && it->size() == 2) {
      auto from = NumberValue((*it)[0], Index(at, 0), lo, hi);
      auto to = NumberValue((*it)[1], Index(at, 1), lo, hi);
      return from && to ? std::optional<Sweep>(Sweep{float(*from), float(*to)}) : std::nullopt;
    }
    Fail(at, fmt::format("a number from {} to {}, or [from, to]", lo, hi), *it);
    return std::nullopt;
  }

  std::optional<bool> Bool(const json& object, std::string_view key, const std::string& path) {
    auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    if (it->is_boolean()) return it->get<bool>();
    Fail(Join(path, key), "true or false", *it);
    return std::nullopt;
  }

  std::optional<std::string> String(const json& object, std::string_view key, const std::string& path) {
    auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    if (it->is_string() && !it->get<std::string>().empty()) return it->get<std::string>();
    Fail(Join(path, key), "a non-empty text", *it);
    return std::nullopt;
  }

  /// {"rate": Hz, "depth": d} into rate and depth.
  void Modulation(const json& object, std::string_view key, const std::string& path, double maxDepth, float& rate, float& depth) {
    auto it = object.find(key);
    if (it == object.end()) return;
    std::string at = Join(path, key);
    if (!Object(*it, at, "{\"rate\": Hz, \"depth\": amount}")) return;
    Keys(*it, at, {kModulationKeys});
    // Rate and depth are set separately, and one that is absent keeps the value it had, for
    // example from the part's named instrument.
    if (auto r = Number(*it, "rate", at, 0, 100)) rate = *r;
    if (auto d = Number(*it, "depth", at, 0, maxDepth)) depth = *d;
  }

private:
  std::string file_;
  std::vector<std::string>& errors_;
};

// Changes only the fields that `object` has and that pass their check. ReadPart relies on this to
// lay a part's own fields over a copy of a named instrument: if that has gain 0.5 and attack 0.1,
// a part with "gain": 0.2 keeps the attack.
void ReadInstrument(Reader& in, const json& object, const std::string& path, Instrument& into) {
  if (auto it = object.find("wave"); it != object.end()) {
    auto match = std::find_if(kWaves.begin(), kWaves.end(), [&](auto& w) { return it->is_string() && *it == w.first; });
    if (match != kWaves.end())
      into.wave = match->second;
    else
      in.Fail(Join(path, "wave"), "one of \"sine\", \"triangle\", \"square\", \"saw\", \"noise\"", *it);
  }
  if (auto v = in.SweepValue(object, "frequency", path, 1, 20000)) into.frequency = *v;
  if (auto v = in.Number(object, "duty", path, 0.01, 0.99)) into.duty = *v;
  if (auto v = in.Number(object, "attack", path, 0, 10)) into.attack = *v;
  if (auto v = in.Number(object, "decay", path, 0, 10)) into.decay = *v;
  if (auto v = in.Number(object, "sustain", path, 0, 1)) into.sustain = *v;
  if (auto v = in.Number(object, "release", path, 0, 10)) into.release = *v;
  if (auto v = in.Number(object, "gate", path, 0.05, 1)) into.gate = *v;
  if (auto v = in.Number(object, "gain", path, 0, 4)) into.gain = *v;
  if (auto v = in.Number(object, "pan", path, -1, 1)) into.pan = *v;
  if (auto v = in.SweepValue(object, "lowpass", path, 20, 20000)) into.lowpass = *v;
  if (auto v = in.Number(object, "highpass", path, 20, 20000)) into.highpass = *v;
  in.Modulation(object, "tremolo", path, 1, into.tremoloRate, into.tremoloDepth);
  in.Modulation(object, "vibrato", path, 12, into.vibratoRate, into.vibratoDepth);
}

// What a part needs to know about its clip.
struct ClipContext {
  // Points at a map local to ReadClip, so a context must not outlive that call.
  const std::map<std::string, Instrument, std::less<>>* instruments;
  double unit;     // seconds per step/start/duration unit: one beat, or 1 without a tempo
  double seconds;  // clip length
  bool loop;
};

// Reads the steps into one sequence and then copies it along the clip. With a step of 0.25 s,
// "A4:2 . x" gives 440 Hz at 0 s for 0.5 s, a rest of one step, and the instrument's own pitch at
// 0.75 s for 0.25 s; the sequence is 1 s long. Any error returns an empty list, and the caller
// notices it by the error count.
std::vector<NoteEvent> ReadNotes(Reader& in, const std::string& text, const std::string& path, double step,
                                 bool repeat, const ClipContext& clip) {
  std::vector<NoteEvent> sequence;
  double steps = 0;
  size_t tokenNumber = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t begin = text.find_first_not_of(" \t\n", pos);
    if (begin == std::string::npos) break;
    size_t end = std::min(text.find_first_of(" \t\n", begin), text.size());
    std::string token = text.substr(begin, end - begin);
    pos = end;
    // A bar line takes no time and is not counted, so the token number in an error message counts
    // steps only.
    if (token == "|") continue;
    ++tokenNumber;
    std::string pitch = token;
    int count = 1;
    if (size_t colon = token.find(':'); colon != std::string::npos) {
      pitch = token.substr(0, colon);
      std::string digits = token.substr(colon + 1);
      // At most two digits are accepted, which caps a count at 99 and keeps std::stoi within
      // range. "A4:", "A4:0" and "A4:100" all end up with a count of 0 and are refused below.
      bool number = !digits.empty() && digits.size() <= 2 && std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
      count = number ? std::stoi(digits) : 0;
    }
    // Two values are set apart here: 0 means the instrument's own frequency and -1 a rest. Real
    // pitches are above 0, so neither can be mistaken for a note; rests are dropped below and only
    // move the time on.
    std::optional<float> frequency = pitch == "x" ? 0.0f : pitch == "." ? -1.0f : NoteFrequency(pitch);
    if (!frequency || count < 1) {
      in.Fail(path, "steps such as \"A4\", \"C#5:2\", \"x\" or \".\" (a pitch, the instrument's own, a rest; \":n\" for n steps)",
              fmt::format("\"{}\" (step token {})", token, tokenNumber));
      return {};
    }
    if (*frequency >= 0) sequence.push_back(NoteEvent{steps * step, count * step, *frequency});
    steps += count;
  }
  double length = steps * step;
  // Text that is empty or holds only bar lines has length 0, and the repeat loop below would then
  // never move forward.
  if (steps == 0) {
    in.Fail(path, "at least one step", "none");
    return {};
  }
  // The margin absorbs rounding: three steps of 0.1 s come to slightly more than 0.3 in floating
  // point and must still fit a clip of 0.3 s.
  if (!repeat && length > clip.seconds + 1e-6) {
    in.Fail(path, fmt::format("a sequence that fits in the clip ({:.3f} s)", clip.seconds),
            fmt::format("one of {:.3f} s ({} steps of {:.3f} s)", length, steps, step));
    return {};
  }
  std::vector<NoteEvent> events;
  // With a 1 s sequence in a 2.5 s clip, copies start at 0, 1 and 2 s, and from the last one only
  // the notes that start before 2.5 s are kept. The small margin stops rounding from adding a copy
  // or a note right at the clip's end.
  for (double offset = 0; offset < clip.seconds - 1e-9; offset += length) {
    for (NoteEvent e : sequence) {
      e.start += offset;
      if (e.start < clip.seconds - 1e-9) events.push_back(e);
    }
    if (!repeat) break;
  }
  return events;
}

// Reads a part in one of two shapes: with "notes" it is a sequence placed by steps, without them a
// single note placed by start and duration. Fields of the other shape are reported rather than
// ignored.
std::optional<SoundPart> ReadPart(Reader& in, const json& object, const std::string& path, const ClipContext& clip) {
  size_t errorsBefore = in.errorCount();
  if (!in.Object(object, path, "a part (an object with \"wave\" or \"instrument\")")) return std::nullopt;
  in.Keys(object, path, {kInstrumentKeys, kPartKeys});

  SoundPart part;
  if (auto name = in.String(object, "instrument", path)) {
    auto it = clip.instruments->find(*name);
    if (it != clip.instruments->end()) {
      // A copy, so the part's own fields, read next, do not change the instrument for other parts.
      part.instrument = it->second;
    } else {
      std::string names;
      for (auto& [n, _] : *clip.instruments) names += (names.empty() ? "" : ", ") + n;
      in.Fail(Join(path, "instrument"), fmt::format("one of the clip's instruments ({})", names.empty() ? "none defined" : names),
              object["instrument"]);
    }
  }
  ReadInstrument(in, object, path, part.instrument);
  // Checked only now because the wave may come from the named instrument or from the part.
  if (!part.instrument.wave) in.Fail(path, "a \"wave\" (in the part or its instrument)", "none");

  if (auto notes = object.find("notes"); notes != object.end()) {
    for (std::string_view key : {"start", "duration"})
      if (object.contains(key)) in.Fail(Join(path, key), "no start or duration in a part with notes (steps place them)", object[key]);
    // Number stays silent about an absent field, so a missing step gets its own error line below;
    // a wrong one is reported here only.
    auto step = in.Number(object, "step", path, 0.001, 64);
    if (!object.contains("step")) in.Fail(Join(path, "step"), "the length of one step of the notes", "none");
    bool repeat = in.Bool(object, "repeat", path).value_or(false);
    if (!notes->is_string())
      in.Fail(Join(path, "notes"), "a text of steps", *notes);
    else if (step)
      part.notes = ReadNotes(in, notes->get<std::string>(), Join(path, "notes"), *step * clip.unit, repeat, clip);
  } else {
    for (std::string_view key : {"step", "repeat"})
      if (object.contains(key)) in.Fail(Join(path, key), "\"notes\" alongside (it belongs to a sequence)", object[key]);
    double start = in.Number(object, "start", path, 0, 1e4).value_or(0) * clip.unit;
    auto duration = in.Number(object, "duration", path, 0.001, 1e4);
    // An absent start counts as 0 and a clip is longer than 0 s, so this branch runs only when the
    // object has a start. The lookup needs that, since operator[] on a const object requires the
    // key to exist.
    if (start >= clip.seconds) in.Fail(Join(path, "start"), fmt::format("a start inside the clip ({:.3f} s)", clip.seconds), object["start"]);
    // Without notes, a part of a looping clip is a drone and has to cover the whole clip evenly.
    // Tremolo is still allowed.
    part.drone = clip.loop;
    if (part.drone) {
      const Instrument& i = part.instrument;
      // A pair with equal ends, such as [440, 440], does not count as a sweep.
      bool sweeps = i.frequency.from != i.frequency.to || (i.lowpass && i.lowpass->from != i.lowpass->to);
      if (sweeps || i.vibratoDepth > 0 || start > 0 || duration)
        in.Fail(path, "a steady part in a looping clip: no sweeps, vibrato, start or duration (or give it notes)",
                Shown(object));
    }
    // Without a duration the note runs to the end of the clip: a start of 0.5 s in a 2 s clip
    // leaves 1.5 s. The frequency of 0 in the event stands for the instrument's own.
    double length = duration ? *duration * clip.unit : clip.seconds - start;
    part.notes.push_back(NoteEvent{start, length, 0});
  }
  if (in.errorCount() != errorsBefore) return std::nullopt;
  return part;
}

// Reads the general fields and the length first, then the instruments, and the parts last, because
// those need the seconds per beat, the clip length and the finished instrument map.
std::optional<SoundRecipe> ReadClip(Reader& in, const json& object, const std::string& path) {
  size_t errorsBefore = in.errorCount();
  if (!in.Object(object, path, "a clip (an object with \"name\" and \"parts\")")) return std::nullopt;
  in.Keys(object, path, {kClipKeys});

  SoundRecipe recipe;
  // Kept with the recipe so that ReadRecipeFolder can name both places when two clips share a
  // name.
  recipe.origin = fmt::format("{}: {}", in.file(), path);
  if (auto name = in.String(object, "name", path))
    recipe.name = *name;
  else if (!object.contains("name"))
    in.Fail(Join(path, "name"), "the clip's name", "none");

  double unit = 1;
  auto seconds = in.Number(object, "seconds", path, 0.001, 60);
  auto beats = in.Number(object, "beats", path, 0.25, 512);
  auto tempo = in.Number(object, "tempo", path, 20, 400);
  // Tests for presence, not for a valid value: a length that is given but out of range has already
  // been reported by Number and should not be reported as missing too.
  bool hasSeconds = object.contains("seconds"), hasBeats = object.contains("beats"), hasTempo = object.contains("tempo");
  if (hasSeconds && !hasBeats && !hasTempo) {
    // The 1 is used only when "seconds" was wrong; that error is already counted, so the clip is
    // dropped before its parts are read.
    recipe.seconds = seconds.value_or(1);
  } else if (!hasSeconds && hasBeats && hasTempo) {
    if (beats && tempo) {
      // At tempo 120 a beat lasts 0.5 s, so 16 beats make a clip of 8 s and a step of 0.5 in a
      // part is 0.25 s.
      unit = 60.0 / *tempo;
      recipe.seconds = *beats * unit;
      // Needed although both fields are in range by themselves: 512 beats at tempo 20 would last
      // 1536 s.
      if (recipe.seconds > 60) in.Fail(Join(path, "beats"), "a clip of at most 60 s", fmt::format("{:.1f} s", recipe.seconds));
    }
  } else {
    in.Fail(path, "a length: either \"seconds\" or both \"beats\" and \"tempo\"",
            fmt::format("seconds {}, beats {}, tempo {}", hasSeconds ? "given" : "absent", hasBeats ? "given" : "absent",
                        hasTempo ? "given" : "absent"));
  }
  recipe.loop = in.Bool(object, "loop", path).value_or(false);
  recipe.stereo = in.Bool(object, "stereo", path).value_or(false);
  recipe.music = in.Bool(object, "music", path).value_or(false);
  recipe.gain = in.Number(object, "gain", path, 0, 4).value_or(1);

  std::map<std::string, Instrument, std::less<>> instruments;
  if (auto it = object.find("instruments"); it != object.end()) {
    std::string at = Join(path, "instruments");
    if (in.Object(*it, at, "an object of named instruments")) {
      for (auto entry = it->begin(); entry != it->end(); ++entry) {
        std::string entryPath = Join(at, entry.key());
        if (!in.Object(entry.value(), entryPath, "an instrument (an object with \"wave\")")) continue;
        in.Keys(entry.value(), entryPath, {kInstrumentKeys});
        // No wave is demanded here, since each part that uses the instrument may bring its own;
        // ReadPart checks the combination.
        ReadInstrument(in, entry.value(), entryPath, instruments[entry.key()]);
      }
    }
  }

  if (in.errorCount() != errorsBefore) return std::nullopt;  // the parts need a sound length
  ClipContext clip{&instruments, unit, recipe.seconds, recipe.loop};
  auto parts = object.find("parts");
  std::string partsPath = Join(path, "parts");
  if (parts == object.end() || !parts->is_array() || parts->empty()) {
    in.Fail(partsPath, "a non-empty array of parts", parts == object.end() ? json("none") : *parts);
  } else {
    // A faulty part does not end the loop, so the problems of later parts are reported as well.
    // The count check after it then drops the whole clip instead of keeping it with a part
    // missing.
    for (size_t i = 0; i < parts->size(); ++i)
      if (auto part = ReadPart(in, (*parts)[i], Index(partsPath, i), clip)) recipe.parts.push_back(std::move(*part));
  }
  if (in.errorCount() != errorsBefore) return std::nullopt;
  return recipe;
}

} // namespace

// Turns a letter, an optional # or b and an octave into a MIDI note number, and that into equal
// temperament with A4 (69) at 440 Hz. "Bb3" is 12 * (3 + 1) + 10 = 58, about 233.1 Hz. The octave
// belongs to the letter, so "Cb4" is 59, the same note as "B3".
std::optional<float> NoteFrequency(std::string_view pitch) {
  static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (pitch.size() < 2 || pitch[0] < 'A' || pitch[0] > 'G') return std::nullopt;
  int semitone = kSemitones[pitch[0] - 'A'];
  size_t at = 1;
  if (pitch[at] == '#') semitone += 1, ++at;
  else if (pitch[at] == 'b') semitone -= 1, ++at;
  std::string_view octaveText = pitch.substr(at);
  bool negative = !octaveText.empty() && octaveText[0] == '-';
  if (negative) octaveText.remove_prefix(1);
  // Exactly one digit must remain, so octaves run from -9 to 9, and "A#", "A-" and "A10" are
  // refused.
  if (octaveText.size() != 1 || !std::isdigit(static_cast<unsigned char>(octaveText[0]))) return std::nullopt;
  int octave = (octaveText[0] - '0') * (negative ? -1 : 1);
  int midi = 12 * (octave + 1) + semitone;
  return float(440.0 * std::exp2((midi - 69) / 12.0));
}

RecipeSet ReadRecipes(const json& document, const std::string& file) {
  RecipeSet set;
  Reader in(file, set.errors);
  if (!in.Object(document, "", "an object with \"clips\": [...]")) return set;
  in.Keys(document, "", {kFileKeys});
  auto clips = document.find("clips");
  if (clips == document.end() || !clips->is_array()) {
    in.Fail("clips", "an array of clips", clips == document.end() ? json("none") : *clips);
    return set;
  }
  // Recipes keep the order of the document, with the faulty clips left out.
  for (size_t i = 0; i < clips->size(); ++i)
    if (auto recipe = ReadClip(in, (*clips)[i], Index("clips", i))) set.recipes.push_back(std::move(*recipe));
  return set;
}

// A file that cannot be opened or is not valid JSON gives one error and no recipes, so the other
// files of a folder are still read.
RecipeSet ReadRecipeFile(const std::filesystem::path& file) {
  std::ifstream stream(file);
  if (!stream) return RecipeSet{{}, {fmt::format("{}: cannot read the file", file.string())}};
  json document;
  try {
    document = json::parse(stream);
  } catch (const json::parse_error& e) {
    return RecipeSet{{}, {fmt::format("{}: expected JSON: {}", file.string(), e.what())}};
  }
  return ReadRecipes(document, file.string());
}

RecipeSet ReadRecipeFolder(const std::filesystem::path& folder) {
  RecipeSet set;
  std::error_code error;
  std::vector<std::filesystem::path> files;
  // With an error code, a folder that cannot be opened gives an end iterator instead of an
  // exception; the loop is skipped and the error reported below. Subfolders are not searched.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  if (error || files.empty()) {
    set.errors.push_back(fmt::format("{}: expected a folder of sound recipes (*.json){}", folder.string(),
                                     error ? fmt::format(", got: {}", error.message()) : ", got none"));
    return set;
  }
  // Directory order is unspecified. Sorting makes the order of the recipes repeatable, and also
  // which of two clips with the same name is kept.
  std::sort(files.begin(), files.end());
  std::map<std::string, std::string> origins;
  for (const auto& file : files) {
    RecipeSet one = ReadRecipeFile(file);
    set.errors.insert(set.errors.end(), one.errors.begin(), one.errors.end());
    for (SoundRecipe& recipe : one.recipes) {
      // Clip names must be unique across the whole folder, not just within a file. emplace leaves
      // an existing entry alone, so the first clip keeps the name: if a.json and b.json both
      // define "coin", the one in a.json stays and the other becomes an error naming both places.
      auto [it, fresh] = origins.emplace(recipe.name, recipe.origin);
      if (!fresh) {
        set.errors.push_back(fmt::format("{}.name: expected a clip name not used before, got \"{}\" (also {})",
                                         recipe.origin, recipe.name, it->second));
        continue;
      }
      set.recipes.push_back(std::move(recipe));
    }
  }
  return set;
}

} // namespace tf
