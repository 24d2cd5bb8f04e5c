#include "runtime/audio/synthesizer.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <string_view>

#include "runtime/audio/soft_clip.h"

namespace tf {
namespace {

constexpr double kRate = AudioClip::kSampleRate;
constexpr double kSecondsPerFrame = 1 / kRate;
constexpr double kTwoPi = 6.283185307179586;

// Sine of a phase in cycles [0, 1) from a table with linear interpolation: several times cheaper
// than std::sin and far below audible error.
class SineTable {
public:
  static const SineTable& Get() {
    static const SineTable table;
    return table;
  }
  float operator()(float phase) const {
    float x = phase * kSize;
    int i = int(x);
    float t = x - float(i);
    return values_[i] + (values_[i + 1] - values_[i]) * t;
  }

private:
  static constexpr int kSize = 4096;
  SineTable() {
    for (int i = 0; i <= kSize; ++i) values_[i] = float(std::sin(kTwoPi * i / kSize));
  }
  std::array<float, kSize + 1> values_{};
};

// Band-limited step correction for the square and saw edges (less aliasing on high notes).
float PolyBlep(float t, float dt) {
  if (t < dt) {
    float x = t / dt;
    return x + x - x * x - 1;
  }
  if (t > 1 - dt) {
    float x = (t - 1) / dt;
    return x * x + x + x + 1;
  }
  return 0;
}

// xorshift32: white noise in [-1, 1], seeded per part.
struct Noise {
  uint32_t state;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return float(state) * (2.0f / 4294967295.0f) - 1.0f;
  }
};

uint32_t NoiseSeed(std::string_view name, size_t part) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (char c : name) h = (h ^ uint8_t(c)) * 16777619u;
  h = (h ^ uint32_t(part + 1)) * 16777619u;
  return h ? h : 1;
}

// The note's loudness over time: attack to 1, decay to the sustain level, release after the gate.
class Envelope {
public:
  Envelope(const Instrument& i, double gate)
      : i_(i), gate_(gate), perAttack_(i.attack > 0 ? 1 / i.attack : 0), perDecay_(i.decay > 0 ? 1 / i.decay : 0),
        perRelease_(i.release > 0 ? 1 / i.release : 0), atGate_(Held(gate)) {}
  float operator()(double t) const {
    if (t < gate_) return Held(t);
    float r = 1 - float(t - gate_) * perRelease_;
    return i_.release > 0 && r > 0 ? atGate_ * r * r : 0;
  }
  /// Seconds after which the note is silent.
  double End() const {
    double end = gate_ + i_.release;
    return i_.sustain > 0 ? end : std::min(end, double(i_.attack + i_.decay));
  }

private:
  float Held(double t) const {
    if (t < i_.attack) return float(t) * perAttack_;
    t -= i_.attack;
    if (t < i_.decay) {
      float x = 1 - float(t) * perDecay_;
      return i_.sustain + (1 - i_.sustain) * x * x;
    }
    return i_.sustain;
  }
  const Instrument& i_;
  double gate_;
  float perAttack_, perDecay_, perRelease_;
  float atGate_;
};

// Frequencies and rates of a drone become whole cycles per loop.
double WholeCycles(double hz, size_t loopFrames) {
  if (hz <= 0) return 0;
  double cycles = std::max(1.0, std::round(hz * double(loopFrames) / kRate));
  return cycles * kRate / double(loopFrames);
}

struct NotePlan {
  double fromHz, toHz;      // oscillator sweep over `sweepFrames`
  double sweepFrames;
  double tremoloHz, vibratoHz;
  bool envelope;            // false: steady level (drones)
  double gateSeconds;
  size_t noisePeriod;       // noise restarts every this many frames (drones); 0: never
};

// Slow modulations (vibrato, moving filter cutoffs) are recomputed every this many frames.
constexpr size_t kControlFrames = 16;

// Advances a phase in cycles by `step`, keeping it in [0, 1).
inline void Turn(float& phase, float step) {
  phase += step;
  if (phase >= 1) phase -= std::floor(phase);
}

// Two one-pole stages make 12 dB per octave; w / (1 + w) follows a moving cutoff cheaply.
inline float LowpassCoefficient(double hz) {
  float w = float(kTwoPi * hz / kRate);
  return w / (1 + w);
}

// One note of `inst` into `out` (mono, from the note's start), with its own oscillator and filters.
// One instance per wave keeps the per-frame loop free of the choice.
template <Wave kWave> void RenderNoteOf(const Instrument& inst, const NotePlan& note, Noise& noise, std::vector<float>& out) {
  const SineTable& sine = SineTable::Get();
  const Envelope envelope(inst, note.gateSeconds);
  const double sweepFrames = std::max(1.0, note.sweepFrames);
  // Sweeps move once per control block and arrive at their end value with the note's end.
  const double sweepStep = std::pow(note.toHz / note.fromHz, kControlFrames / sweepFrames);
  const bool filterMoves = inst.lowpass && inst.lowpass->from != inst.lowpass->to;
  const double lowpassStep = filterMoves ? std::pow(double(inst.lowpass->to) / inst.lowpass->from, kControlFrames / sweepFrames) : 1;
  const float highpassCoefficient = inst.highpass ? float(1 - std::exp(-kTwoPi * *inst.highpass / kRate)) : 0;
  const float vibratoStep = float(note.vibratoHz / kRate), tremoloStep = float(note.tremoloHz / kRate);
  const uint32_t noiseStart = noise.state;

  double hz = note.fromHz, lowpassHz = inst.lowpass ? inst.lowpass->from : 0;
  float phase = 0, vibratoPhase = 0, tremoloPhase = 0;
  float dt = float(hz / kRate);
  float lowpassA = inst.lowpass ? LowpassCoefficient(lowpassHz) : 0;
  float low1 = 0, low2 = 0, highLow = 0;
  for (size_t k = 0; k < out.size(); ++k) {
    if (k % kControlFrames == 0) {
      double stepHz = hz;
      if (inst.vibratoDepth > 0) stepHz *= std::exp2(inst.vibratoDepth / 12.0 * sine(vibratoPhase));
      dt = float(stepHz / kRate);
      if (filterMoves) lowpassA = LowpassCoefficient(lowpassHz);
      if (double(k) < sweepFrames) {
        hz *= sweepStep;
        lowpassHz *= lowpassStep;
      }
    }

    float x;
    if constexpr (kWave == Wave::Sine) {
      x = sine(phase);
    } else if constexpr (kWave == Wave::Triangle) {
      x = 4 * std::fabs(phase - 0.5f) - 1;
    } else if constexpr (kWave == Wave::Saw) {
      x = 2 * phase - 1 - PolyBlep(phase, dt);
    } else if constexpr (kWave == Wave::Square) {
      float falling = phase - inst.duty + (phase < inst.duty ? 1.0f : 0.0f);
      x = (phase < inst.duty ? 1.0f : -1.0f) + PolyBlep(phase, dt) - PolyBlep(falling, dt);
    } else {
      if (note.noisePeriod && k % note.noisePeriod == 0) noise.state = noiseStart;
      x = noise.Next();
    }
    Turn(phase, dt);
    if (inst.vibratoDepth > 0) Turn(vibratoPhase, vibratoStep);

    if (inst.lowpass) {
      low1 += lowpassA * (x - low1);
      low2 += lowpassA * (low1 - low2);
      x = low2;
    }
    if (inst.highpass) {
      highLow += highpassCoefficient * (x - highLow);
      x -= highLow;
    }
    float level = note.envelope ? envelope(double(k) * kSecondsPerFrame) : 1.0f;
    if (inst.tremoloDepth > 0) {
      level *= 1 - inst.tremoloDepth * (0.5f + 0.5f * sine(tremoloPhase));
      Turn(tremoloPhase, tremoloStep);
    }
    out[k] = x * level;
  }
}

void RenderNote(const Instrument& inst, const NotePlan& note, Noise& noise, std::vector<float>& out) {
  switch (*inst.wave) {
    case Wave::Sine: return RenderNoteOf<Wave::Sine>(inst, note, noise, out);
    case Wave::Triangle: return RenderNoteOf<Wave::Triangle>(inst, note, noise, out);
    case Wave::Square: return RenderNoteOf<Wave::Square>(inst, note, noise, out);
    case Wave::Saw: return RenderNoteOf<Wave::Saw>(inst, note, noise, out);
    case Wave::Noise: return RenderNoteOf<Wave::Noise>(inst, note, noise, out);
  }
}

} // namespace

AudioClip Synthesize(const SoundRecipe& recipe) {
  AudioClip clip;
  clip.channels = recipe.stereo ? 2 : 1;
  clip.music = recipe.music;
  const size_t frames = std::max<size_t>(1, size_t(std::llround(recipe.seconds * kRate)));
  clip.samples.assign(frames * size_t(clip.channels), 0.0f);

  for (size_t p = 0; p < recipe.parts.size(); ++p) {
    const SoundPart& part = recipe.parts[p];
    const Instrument& inst = part.instrument;
    Noise noise{NoiseSeed(recipe.name, p)};
    const float left = inst.gain * std::min(1.0f, 1 - inst.pan);
    const float right = inst.gain * std::min(1.0f, 1 + inst.pan);
    // A note played again at the same pitch and length sounds the same (as a sampled drum or a
    // repeated bass note does), so it is rendered once per part.
    std::map<std::pair<double, double>, std::vector<float>> rendered;

    for (const NoteEvent& event : part.notes) {
      double baseHz = event.frequency > 0 ? event.frequency : inst.frequency.from;
      size_t start = size_t(std::llround(event.start * kRate));
      size_t skip = 0;  // frames rendered only to settle the filters
      auto [it, fresh] = rendered.try_emplace({baseHz, event.length});
      std::vector<float>& samples = it->second;
      if (part.drone) skip = frames;
      if (fresh) {
        NotePlan note{baseHz, baseHz * inst.frequency.to / inst.frequency.from, event.length * kRate,
                      inst.tremoloRate, inst.vibratoRate, true, event.length * inst.gate, 0};
        size_t length;
        if (part.drone) {
          // Two loop lengths of periodic input; keeping the second makes the filters' state at
          // the seam the same as at the start.
          note.fromHz = note.toHz = WholeCycles(baseHz, frames);
          note.tremoloHz = WholeCycles(inst.tremoloRate, frames);
          note.envelope = false;
          note.noisePeriod = frames;
          length = 2 * frames;
        } else {
          length = std::min(frames, size_t(std::ceil(Envelope(inst, note.gateSeconds).End() * kRate)) + 1);
        }
        samples.assign(length, 0.0f);
        RenderNote(inst, note, noise, samples);
      }

      // Into the clip: past the end a loop continues at its start, anything else is cut.
      for (size_t k = skip; k < samples.size(); ++k) {
        size_t at = start + k - skip;
        if (at >= frames) {
          if (!recipe.loop) break;
          at %= frames;
        }
        if (clip.channels == 2) {
          clip.samples[2 * at] += samples[k] * left;
          clip.samples[2 * at + 1] += samples[k] * right;
        } else {
          clip.samples[at] += samples[k] * inst.gain;
        }
      }
    }
  }
  for (float& s : clip.samples) s = SoftClip(s * recipe.gain);
  return clip;
}

} // namespace tf
