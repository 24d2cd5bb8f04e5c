#pragma once
// Sound recipes: how each synthesized clip is made, read from assets/audio/*.json.
//
// A file holds {"clips": [clip, ...]}. A clip:
//   "name"         the Assets name ("gun shot")
//   "seconds"      length; or "beats" with "tempo" (beats per minute), and then "step" and
//                  "start"/"duration" of its parts count in beats too
//   "loop"         false; true makes the clip loop without a seam: sound running past the end
//                  continues at the start
//   "stereo"       false; "gain" 1 (before the soft clipper)
//   "music"        false; true puts the clip under the music volume, else under the effects volume
//   "instruments"  named instruments its parts can start from (optional)
//   "parts"        what sounds
// A part is an instrument, given inline or as "instrument": name with fields that override it:
//   "wave"         "sine" | "triangle" | "square" | "saw" | "noise" (required)
//   "frequency"    Hz, or [from, to]: an exponential sweep over each note (440)
//   "duty"         pulse width of "square" (0.5)
//   "attack" 0.005, "decay" 0.1, "release" 0.05 (seconds); "sustain" 0 (level 0..1; at 0 a
//                  note has died once attack and decay are over)
//   "gate"         0.9, the part of a note's length before its release begins
//   "gain" 1, "pan" 0 (-1 left .. 1 right; stereo clips only)
//   "lowpass"      Hz or [from, to] (none); "highpass" Hz (none)
//   "tremolo"      {"rate": Hz, "depth": 0..1}; "vibrato" {"rate": Hz, "depth": semitones}
// and what it plays, either
//   "notes"        one token per step: a pitch ("A4", "C#5", "Eb3"), "x" (the instrument's own
//                  frequency) or "." (rest), each optionally ":n" to last n steps; "|" marks bars
//                  and is skipped. "step" (required with notes) is the length of one step.
//                  "repeat": true plays the sequence again and again to the end of the clip.
//   or one sound from "start" (0) lasting "duration" (to the end of the clip). In a looping clip
//   such a part is a steady drone: envelope and gate do not apply, sweeps and vibrato are not
//   allowed, and frequencies and rates are rounded to whole cycles of the clip so that it loops
//   cleanly. A sweep spans the note's whole length.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>  // the names only; the .cpp files that build or read values include json.hpp

namespace tf {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

/// A value that moves exponentially from `from` to `to` over a note (equal ends: constant).
struct Sweep {
  float from = 0;
  float to = 0;
};

struct Instrument {
  std::optional<Wave> wave;
  Sweep frequency{440, 440};  // Hz
  float duty = 0.5f;
  float attack = 0.005f, decay = 0.1f, sustain = 0, release = 0.05f;  // seconds, level
  float gate = 0.9f;
  float gain = 1, pan = 0;
  std::optional<Sweep> lowpass;   // Hz
  std::optional<float> highpass;  // Hz
  float tremoloRate = 0, tremoloDepth = 0;  // Hz, 0..1
  float vibratoRate = 0, vibratoDepth = 0;  // Hz, semitones
};

struct NoteEvent {
  double start = 0;   // seconds into the clip
  double length = 0;  // seconds, before the release
  /// Hz of the note, or 0 for the instrument's own frequency.
  float frequency = 0;
};

struct SoundPart {
  Instrument instrument;
  std::vector<NoteEvent> notes;
  /// A steady part of a looping clip (see above).
  bool drone = false;
};

struct SoundRecipe {
  std::string name;
  /// "file: clips[i]", for messages.
  std::string origin;
  double seconds = 1;
  bool loop = false;
  bool stereo = false;
  bool music = false;
  float gain = 1;
  std::vector<SoundPart> parts;
};

struct RecipeSet {
  std::vector<SoundRecipe> recipes;
  /// One line per problem: "file: json.path: expected …, got …". A faulty clip is left out.
  std::vector<std::string> errors;
};

/// The recipes of one parsed document; `file` names it in messages.
RecipeSet ReadRecipes(const nlohmann::json& document, const std::string& file);
/// Reads and parses one recipe file (unreadable or malformed JSON is one error).
RecipeSet ReadRecipeFile(const std::filesystem::path& file);
/// Every *.json file of `folder` in name order; also reports clip names used twice.
RecipeSet ReadRecipeFolder(const std::filesystem::path& folder);

/// Hz of a pitch name such as "A4" (440), "C#5" or "Eb3"; nullopt if it is not one.
std::optional<float> NoteFrequency(std::string_view pitch);

} // namespace tf
