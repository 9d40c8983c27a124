/*
 * Turns the JSON text of a sound into a mono clip, and works out the length of a clip without
 * rendering it. Synth::Render chooses music when the top level has "tracks" and an effect
 * otherwise; either way the JSON becomes Voice structs, the cost is checked against a budget, and
 * the voices are added one after another into one float buffer, which is then scaled to the wanted
 * level. Parse faults travel as exceptions up to Render, which turns them into a null clip and a
 * message. The length queries repeat the render's defaults and limits, so a change to one side
 * must be made on the other. The state shared between calls is constant, which lets several worker
 * threads render at the same time.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

using nlohmann::json;

constexpr double kRate = AudioClip::kSampleRate;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kMaxFreq = 20000.0;
// Caps the voices of an effect and, separately, the tracks of a piece of music.
constexpr size_t kMaxVoices = 64;
// Counts rendered pitches rather than tokens: a chord of three adds three.
constexpr size_t kMaxNotes = 20000;
// Oscillator-seconds one file may ask for (each shipped piece needs about 300): keeps a hostile or
// mistaken file from stalling start-up.
constexpr double kWorkBudget = 1500.0;
// Semitones of the seven major-scale degrees above the key note; ParseToken indexes it with
// (degree - 1) % 7.
constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};

// Derives from std::runtime_error so that the std::exception handlers in Render and EffectFramesOf
// catch it together with the JSON library's own errors.
struct Fault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// An empty `where` means the top level of the file. Being noreturn, it can end functions such as
// ParseWave that have no value to give back on a fault.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw Fault(where.empty() ? what : where + ": " + what);
}

// Linear interpolation in a table is far cheaper than std::sin and its error (~1e-6) is inaudible.
class SineTable {
 public:
  static constexpr int kSize = 4096;
  SineTable() {
    // Runs to kSize inclusive: the extra entry closes the cycle, so operator() can read table_[i +
    // 1] in the last step too.
    for (int i = 0; i <= kSize; ++i) table_[i] = float(std::sin(kTwoPi * i / kSize));
  }
  // Example: phase 0.25 gives x = 1024, so entry 1024 with fraction 0, which is 1.
  float operator()(double phase) const {  // phase in cycles, 0..1
    double x = phase * kSize;
    // A phase of exactly 1.0 gives x = 4096; the clamp makes that i = 4095 with f = 1, which lands
    // on the closing entry instead of reading past it.
    int i = std::clamp(int(x), 0, kSize - 1);
    float f = float(x - i);
    return table_[i] + (table_[i + 1] - table_[i]) * f;
  }

 private:
  std::array<float, kSize + 1> table_{};
};

const SineTable& Sine() {
  // Built on first use. C++ makes the initialisation of a local static thread-safe, which matters
  // because music jobs may get here at the same moment.
  static const SineTable table;
  return table;
}

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// One sound generator, used both for a voice of an effect and as the template of an instrument,
// which RenderMusic copies for each note before setting its length and pitch. Times are in seconds
// and frequencies in Hz.
struct Voice {
  Wave wave = Wave::Sine;
  double start = 0;
  double length = 0.1;  // gate: how long the note is held before its release
  // freqEnd equal to freq means no sweep. A freq of 0 is meant for noise, which then draws a new
  // random value per sample.
  double freq = 0, freqEnd = 0;
  bool linearSweep = false;
  double sweepTime = 0;  // 0: the sweep lasts the whole voice
  double attack = 0.005, decay = 0.05, sustain = 0.8, release = 0.05;
  double vibRate = 0, vibDepth = 0, vibDelay = 0;  // depth in semitones
  double tremRate = 0, tremDepth = 0;
  // 0 switches a filter off; an end equal to its start means that the cutoff stays put.
  double lowpass = 0, lowpassEnd = 0, highpass = 0, highpassEnd = 0;
  // 1 or 2 filter stages; RenderOne keeps state for two, so a larger value would write past its
  // arrays.
  int poles = 1;
  double gain = 1, duty = 0.5;
  // Pairs of frequency ratio to the voice's pitch and gain.
  std::vector<std::pair<double, double>> partials{{1.0, 1.0}};
  int repeatCount = 1;
  // Pitch and gain are factors applied again for each further repeat; jitter is the largest shift
  // in seconds, earlier or later.
  double repeatInterval = 0, repeatPitch = 1, repeatGain = 1, repeatJitter = 0;
  uint32_t seed = 1;
  // Instruments only.
  int octave = 4;
  // The share of a note's beats that it is held. Above 1 a note overlaps the next one.
  double gate = 0.9;
  bool drum = false;
  // The file gave a length, so notes last that long whatever their beats say, and gate is not
  // used.
  bool hasLength = false;

  // Length of one repeat; VoiceEnd adds the start and the repeats.
  double Total() const { return length + release; }
};

// The state must not be 0, because shifts and xors of 0 give 0 for ever. MixSeed and RenderOne
// both replace a zero seed.
uint32_t NextRandom(uint32_t& state) {  // xorshift32
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

// Uses the top 24 bits, which a float holds exactly. The result runs from -1 up to just below 1.
float RandomBipolar(uint32_t& state) { return float(NextRandom(state) >> 8) * (2.0f / 16777216.0f) - 1.0f; }

// Derives a new seed from two numbers, so that voices, repeats and notes get different noise while
// the same file still renders the same samples. Overflow wraps by design of unsigned arithmetic.
uint32_t MixSeed(uint32_t a, uint32_t b) {
  uint32_t h = a * 2654435761u ^ (b + 0x9e3779b9u + (a << 6) + (a >> 2));
  return h ? h : 0x1234567u;
}

// Band-limited step correction for the square and saw edges.
double PolyBlep(double t, double dt) {
  // `t` is the phase in cycles and `dt` the phase step per sample. A step of 0 has no edge to
  // smooth and would divide by zero below.
  if (dt <= 0) return 0;
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0;
}

double Frac(double x) { return x - std::floor(x); }

// `p` is the phase in 0..1 and `dt` its step per sample, needed to size the edge correction. At p
// = 0 the raw saw is -1 and the correction is -1, so the result is 0, the middle of the jump.
double Oscillate(Wave wave, double p, double dt, double duty) {
  switch (wave) {
    case Wave::Sine: return Sine()(p);
    case Wave::Triangle: return 4.0 * std::fabs(p - 0.5) - 1.0;
    case Wave::Saw: return 2.0 * p - 1.0 - PolyBlep(p, dt);
    case Wave::Square:
      // The rising edge sits at phase 0 and the falling one at `duty`. The second correction
      // shifts the phase so that the falling edge comes to 0: with duty 0.25 and p = 0.25,
      // Frac(1.0) is 0.
      return (p < duty ? 1.0 : -1.0) + PolyBlep(p, dt) - PolyBlep(Frac(p + 1.0 - duty), dt);
    // RenderOne makes noise itself, since it needs a random state that this function does not
    // have.
    case Wave::Noise: return 0;
  }
  return 0;
}

double HeldEnvelope(const Voice& v, double t) {
  if (t < v.attack) return t / v.attack;
  double x = t - v.attack;
  if (x < v.decay) {
    double y = 1.0 - x / v.decay;
    return v.sustain + (1.0 - v.sustain) * y * y;
  }
  return v.sustain;
}

// The share of the gap to its input that a one-pole filter closes per sample: about 0.133 for a
// cutoff of 1000 Hz.
double OnePoleCoefficient(double cutoff) { return 1.0 - std::exp(-kTwoPi * cutoff / kRate); }

double SweepValue(double a, double b, double x) {  // geometric: filters and pitch move evenly to the ear
  // The ratio needs two positive ends; otherwise the value stays at `a`. Halfway from 200 to 800
  // is 400, not 500.
  if (a == b || a <= 0 || b <= 0) return a;
  return a * std::pow(b / a, x);
}

// Adds one voice (one of its repeats) into `out` starting at `start` seconds. With `wrap` the tail that
// runs past the end continues at the start (music loops).
void RenderOne(const Voice& v, double start, double freqScale, double gainScale, uint32_t seed, std::vector<float>& out,
               bool wrap) {
  const size_t n = out.size();
  if (n == 0 || gainScale == 0) return;
  const double total = v.Total();
  // Rounded up so that a last, partly covered sample is still rendered; the release branch below
  // yields 0 if that sample lies past the end.
  size_t count = size_t(std::ceil(total * kRate));
  // Jitter can move a repeat to before 0, which a size_t could not hold.
  const size_t first = size_t(std::llround(std::max(0.0, start) * kRate));
  if (wrap) {
    // At most one trip round the loop: a voice longer than the piece is cut there instead of being
    // laid over itself.
    count = std::min(count, n);
  } else {
    // This test must come before the subtraction, which would wrap to a huge count for a voice
    // starting past the end.
    if (first >= n) return;
    count = std::min(count, n - first);
  }
  // Scaling both ends keeps the interval of the sweep the same in each repeat.
  const double f0 = v.freq * freqScale, f1 = v.freqEnd * freqScale;
  const double sweepTime = v.sweepTime > 0 ? v.sweepTime : total;
  // Taken once here so that the loop needs one exp per sample. The guard keeps log away from a
  // zero frequency.
  const double logRatio = (f0 > 0 && f1 > 0) ? std::log(f1 / f0) : 0.0;
  // The level at which the release takes over. Reading it from the envelope avoids a click when
  // the note is let go during its attack or decay.
  const double gateLevel = HeldEnvelope(v, v.length);
  const double gain = v.gain * gainScale;
  const bool lowpass = v.lowpass > 0, highpass = v.highpass > 0;
  const bool lpSweep = lowpass && v.lowpassEnd != v.lowpass, hpSweep = highpass && v.highpassEnd != v.highpass;
  double lpA = lowpass ? OnePoleCoefficient(v.lowpass) : 0, hpA = highpass ? OnePoleCoefficient(v.highpass) : 0;
  double lp[2] = {0, 0}, hp[2] = {0, 0};
  uint32_t rng = seed ? seed : 1;
  double phase = 0;
  float held = RandomBipolar(rng);
  const double nyquist = 0.5 * kRate;

  for (size_t i = 0; i < count; ++i) {
    const double t = double(i) / kRate;
    double f = f0;
    if (f1 != f0) {
      double x = std::min(1.0, t / sweepTime);
      // From 400 to 100 Hz over 0.2 s, t = 0.1 gives 200 Hz on the geometric path and 250 Hz on
      // the linear one. After sweepTime the clamp on x holds the end pitch.
      f = v.linearSweep ? f0 + (f1 - f0) * x : f0 * std::exp(logRatio * x);
    }
    if (v.vibDepth > 0 && t >= v.vibDelay) {
      // Vibrato fades in over 0.1 s so it never lurches.
      double ramp = std::min(1.0, (t - v.vibDelay) / 0.1);
      // The depth is in semitones, so it is divided by 12 to become an exponent of 2: a depth of
      // 12 swings the pitch an octave up and down.
      f *= std::exp2(v.vibDepth * ramp / 12.0 * Sine()(Frac(v.vibRate * (t - v.vibDelay))));
    }
    const double dt = f / kRate;
    double s = 0;
    if (v.wave == Wave::Noise) {
      if (f > 0) {  // sample-and-hold at `freq`: grainier noise
        phase += dt;
        if (phase >= 1.0) {
          // Drops whole cycles, as a step may exceed 1 at high frequencies; one new value is drawn
          // however many cycles passed.
          phase -= std::floor(phase);
          held = RandomBipolar(rng);
        }
        s = held;
      } else {
        s = RandomBipolar(rng);
      }
    } else {
      for (const auto& [ratio, partialGain] : v.partials) {
        // A partial at or above half the sample rate would fold back as a false lower tone. The
        // test is inside the loop because sweeps and vibrato move `f`.
        if (f * ratio >= nyquist) continue;
        s += partialGain * Oscillate(v.wave, Frac(phase * ratio), dt * ratio, v.duty);
      }
      phase = Frac(phase + dt);
    }
    // Coefficients cost an exp, so a moving cutoff is updated once per 32 samples, about 0.7 ms.
    // Filter sweeps span the whole voice and do not follow sweepTime.
    if ((lpSweep || hpSweep) && (i & 31) == 0) {
      double x = std::min(1.0, t / total);
      if (lpSweep) lpA = OnePoleCoefficient(SweepValue(v.lowpass, v.lowpassEnd, x));
      if (hpSweep) hpA = OnePoleCoefficient(SweepValue(v.highpass, v.highpassEnd, x));
    }
    if (lowpass) {
      for (int k = 0; k < v.poles; ++k) {
        // With two poles the second stage filters the output of the first, which doubles the
        // slope.
        lp[k] += lpA * (s - lp[k]);
        s = lp[k];
      }
    }
    if (highpass) {
      for (int k = 0; k < v.poles; ++k) {
        hp[k] += hpA * (s - hp[k]);
        // hp[k] follows the slow part of the signal; taking it away leaves the fast part.
        s -= hp[k];
      }
    }
    double env;
    if (t < v.length) {
      env = HeldEnvelope(v, t);
    } else if (v.release > 0) {
      // The release falls as a square: halfway through, a quarter of gateLevel is left.
      double y = 1.0 - (t - v.length) / v.release;
      env = y > 0 ? gateLevel * y * y : 0.0;
    } else {
      env = 0;
    }
    // The quarter-cycle offset starts the tremolo at full level. It can only lower the sound:
    // depth 0.5 swings between 1 and 0.5.
    if (v.tremDepth > 0) env *= 1.0 - v.tremDepth * (0.5 - 0.5 * Sine()(Frac(v.tremRate * t + 0.25)));
    size_t idx = first + i;
    if (wrap) idx %= n;
    // Adds to what earlier voices left there. The sum may pass 1 at this stage, since Render
    // scales the finished clip.
    out[idx] += float(s * env * gain);
  }
}

// What a voice costs to render, in oscillator-seconds, for the budget check made before rendering.
double Work(const Voice& v, double clipSeconds) {
  // A 2 s voice with 4 repeats and 3 partials costs 24. The part of a voice beyond the clip's
  // length is not counted.
  return std::min(v.Total(), clipSeconds) * double(v.repeatCount) * double(std::max<size_t>(1, v.partials.size()));
}

// Called before the sample buffer is allocated, so an oversized file fails early.
void CheckBudget(double work) {
  if (work > kWorkBudget) Fail("", "too much to render (fewer, shorter voices or notes)");
}

// Renders the voice and its repeats, compounding pitch and gain: three repeats with pitch 2 and
// gain 0.5 play at 1, 2 and 4 times the frequency and at 1, 0.5 and 0.25 of the gain.
void RenderVoice(const Voice& v, double start, double freqScale, double gainScale, uint32_t seed, std::vector<float>& out,
                 bool wrap) {
  // Jitter draws from its own stream, so it does not disturb the noise seeds of the repeats.
  uint32_t jitterRng = MixSeed(seed, 77);
  double scale = freqScale, g = gainScale;
  for (int k = 0; k < v.repeatCount; ++k) {
    // Counted from the first start, not from the previous repeat, so that jitter does not add up.
    // The first repeat is not shifted.
    double at = start + k * v.repeatInterval;
    if (v.repeatJitter > 0 && k > 0) at += v.repeatJitter * RandomBipolar(jitterRng);
    RenderOne(v, at, scale, g, MixSeed(seed, uint32_t(k) + 1), out, wrap);
    scale *= v.repeatPitch;
    g *= v.repeatGain;
  }
}

// ---- parsing ----

std::string Join(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }

// Reads one JSON object with a path for messages. Unknown keys are refused so that typos in a sound
// file show up in the tests instead of silently doing nothing; keys starting with '_' are comments.
class Reader {
 public:
  Reader(const json& j, std::string path, std::initializer_list<std::string_view> allowed)
      : j_(j), path_(std::move(path)) {
    if (!j_.is_object()) Fail(path_, "must be an object");
    for (auto it = j_.begin(); it != j_.end(); ++it) {
      const std::string& key = it.key();
      if (!key.empty() && key[0] == '_') continue;
      if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) Fail(path_, "unknown key '" + key + "'");
    }
  }
  // True for a key whose value is null as well; such a value then fails the type check of the
  // reading method.
  bool Has(const char* key) const { return j_.contains(key); }
  const json& At(const char* key) const { return j_.at(key); }
  std::string Path(const char* key) const { return Join(path_, key); }
  // The range includes both ends but is not applied to `def`. Callers use that to give an absent
  // key a value outside the range, such as 0 for "no lowpass" where the smallest allowed cutoff is
  // 10.
  double Num(const char* key, double def, double lo, double hi) const {
    if (!j_.contains(key)) return def;
    const json& v = j_.at(key);
    if (!v.is_number()) Fail(Path(key), "must be a number");
    double d = v.get<double>();
    if (!std::isfinite(d) || d < lo || d > hi) {
      std::ostringstream os;
      os << "must be between " << lo << " and " << hi;
      Fail(Path(key), os.str());
    }
    return d;
  }
  std::string Str(const char* key, const std::string& def) const {
    if (!j_.contains(key)) return def;
    const json& v = j_.at(key);
    if (!v.is_string()) Fail(Path(key), "must be a string");
    return v.get<std::string>();
  }
  bool Bool(const char* key, bool def) const {
    if (!j_.contains(key)) return def;
    const json& v = j_.at(key);
    if (!v.is_boolean()) Fail(Path(key), "must be true or false");
    return v.get<bool>();
  }

 private:
  // A reference, so the JSON must outlive the Reader.
  const json& j_;
  std::string path_;
};

// "C", "F#", "Bb" -> pitch class; -1 when not a note name.
int PitchClass(const std::string& s, size_t& used) {
  static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
  used = 0;
  if (s.empty() || s[0] < 'A' || s[0] > 'G') return -1;
  int pc = base[s[0] - 'A'];
  // `used` tells the caller where the name ends: NoteHz reads the octave from there, and a music
  // key must have nothing left over.
  used = 1;
  if (s.size() > 1 && (s[1] == '#' || s[1] == 'b')) {
    pc += s[1] == '#' ? 1 : -1;
    used = 2;
  }
  // Keeps the class in 0..11 when an accidental crosses the octave: for a key of Cb, (0 - 1 + 12)
  // % 12 = 11.
  return (pc + 12) % 12;
}

// Note 69 is 440 Hz and 12 steps double it, so 81 gives 880 Hz.
double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// "A4", "C#5", "Eb3" -> Hz.
double NoteHz(const std::string& name, const std::string& where) {
  size_t used = 0;
  int pc = PitchClass(name, used);
  std::string rest = name.substr(used);
  if (pc < 0 || rest.empty() || rest.size() > 2) Fail(where, "'" + name + "' is not a note name like A4 or F#5");
  int octave = 0;
  try {
    size_t end = 0;
    octave = std::stoi(rest, &end);
    // stoi stops at the first character it cannot use, so without this check "A4x" would pass as
    // A4.
    if (end != rest.size()) throw std::invalid_argument("trailing");
  } catch (const std::exception&) {
    Fail(where, "'" + name + "' is not a note name like A4 or F#5");
  }
  if (octave < 0 || octave > 9) Fail(where, "octave out of range in '" + name + "'");
  // For A4 this is 12 * 5 + 9 = 69, hence 440 Hz.
  return MidiToHz(12.0 * (octave + 1) + pc);
}

Wave ParseWave(const std::string& s, const std::string& where) {
  if (s == "sine") return Wave::Sine;
  if (s == "square") return Wave::Square;
  if (s == "triangle") return Wave::Triangle;
  if (s == "saw") return Wave::Saw;
  if (s == "noise") return Wave::Noise;
  Fail(where, "unknown waveform '" + s + "' (sine, square, triangle, saw, noise)");
}

// Reads a pitch given either in Hz or as a note name. With neither key present `def` comes back
// unchecked, which lets 0 stand for "not given".
double ParseFreq(const Reader& r, const char* freqKey, const char* noteKey, double def) {
  if (r.Has(freqKey) && r.Has(noteKey)) Fail(r.Path(noteKey), std::string("give either ") + freqKey + " or " + noteKey);
  if (r.Has(noteKey)) {
    const json& v = r.At(noteKey);
    if (!v.is_string()) Fail(r.Path(noteKey), "must be a note name like A4");
    double hz = NoteHz(v.get<std::string>(), r.Path(noteKey));
    if (hz > kMaxFreq) Fail(r.Path(noteKey), "too high");
    return hz;
  }
  return r.Num(freqKey, def, 1.0, kMaxFreq);
}

// Reads a voice of an effect or, with `instrument`, the template for notes. The two share one list
// of keys, and the keys that fit only one kind are refused one by one below.
Voice ParseVoice(const json& j, const std::string& path, bool instrument) {
  Reader r(j, path,
           {"wave", "start", "length", "freq", "note", "freqEnd", "noteEnd", "sweep", "sweepTime", "attack", "decay",
            "sustain", "release", "vibrato", "tremolo", "lowpass", "lowpassEnd", "highpass", "highpassEnd", "poles",
            "gain", "duty", "partials", "repeat", "seed", "octave", "gate", "drum"});
  Voice v;
  const double maxT = Synth::kMaxSeconds;
  if (!r.Has("wave")) Fail(path, "missing 'wave'");
  v.wave = ParseWave(r.Str("wave", ""), r.Path("wave"));
  if (instrument) {
    if (r.Has("start")) Fail(r.Path("start"), "instruments start where their notes do");
    v.octave = int(r.Num("octave", 4, 0, 8));
    v.gate = r.Num("gate", 0.9, 0.05, 4.0);
    v.drum = r.Bool("drum", false);
  } else {
    for (const char* k : {"octave", "gate", "drum"})
      if (r.Has(k)) Fail(r.Path(k), "only instruments take this");
    v.start = r.Num("start", 0, 0, maxT);
  }
  v.hasLength = r.Has("length");
  v.length = r.Num("length", 0.1, 0, maxT);
  v.freq = ParseFreq(r, "freq", "note", 0);
  if (v.freq == 0 && (r.Has("freqEnd") || r.Has("noteEnd"))) Fail(path, "a sweep needs a start frequency");
  // Falls back to the start pitch, which RenderOne takes as no sweep.
  v.freqEnd = ParseFreq(r, "freqEnd", "noteEnd", v.freq);
  // A drum has its own pitch in the file, while other instruments get theirs from the notes.
  bool pitchedByNotes = instrument && !v.drum;
  if (pitchedByNotes && v.freq > 0) Fail(path, "a pitched instrument takes its pitch from the notes (or set drum)");
  // Noise may go without a frequency; the other waves would stand still at 0 Hz.
  if (!pitchedByNotes && v.wave != Wave::Noise && v.freq == 0) Fail(path, "missing 'freq' or 'note'");
  std::string sweep = r.Str("sweep", "exp");
  if (sweep != "exp" && sweep != "linear") Fail(r.Path("sweep"), "must be exp or linear");
  v.linearSweep = sweep == "linear";
  v.sweepTime = r.Num("sweepTime", 0, 0, maxT);
  v.attack = r.Num("attack", 0.005, 0, maxT);
  v.decay = r.Num("decay", 0.05, 0, maxT);
  v.sustain = r.Num("sustain", 0.8, 0, 1);
  v.release = r.Num("release", 0.05, 0, maxT);
  if (r.Has("vibrato")) {
    Reader vr(r.At("vibrato"), r.Path("vibrato"), {"rate", "depth", "delay"});
    v.vibRate = vr.Num("rate", 5, 0, 50);
    v.vibDepth = vr.Num("depth", 0.3, 0, 12);
    v.vibDelay = vr.Num("delay", 0, 0, maxT);
  }
  if (r.Has("tremolo")) {
    Reader tr(r.At("tremolo"), r.Path("tremolo"), {"rate", "depth"});
    v.tremRate = tr.Num("rate", 8, 0, 200);
    v.tremDepth = tr.Num("depth", 0.5, 0, 1);
  }
  v.lowpass = r.Num("lowpass", 0, 10, 22000);
  if (r.Has("lowpassEnd") && !r.Has("lowpass")) Fail(r.Path("lowpassEnd"), "needs 'lowpass'");
  // Without an end value the cutoff equals its start, and RenderOne skips the updates.
  v.lowpassEnd = r.Num("lowpassEnd", v.lowpass, 10, 22000);
  v.highpass = r.Num("highpass", 0, 10, 22000);
  if (r.Has("highpassEnd") && !r.Has("highpass")) Fail(r.Path("highpassEnd"), "needs 'highpass'");
  v.highpassEnd = r.Num("highpassEnd", v.highpass, 10, 22000);
  v.poles = int(r.Num("poles", 1, 1, 2));
  v.gain = r.Num("gain", 1, 0, 4);
  v.duty = r.Num("duty", 0.5, 0.05, 0.95);
  v.seed = uint32_t(r.Num("seed", 1, 0, 4294967295.0));
  if (r.Has("partials")) {
    const json& p = r.At("partials");
    std::string where = r.Path("partials");
    // The list may not be empty, and its size multiplies the cost that Work reports.
    if (!p.is_array() || p.empty() || p.size() > 16) Fail(where, "must be a list of 1 to 16 [ratio, gain] pairs");
    v.partials.clear();
    for (const json& e : p) {
      if (!e.is_array() || e.size() != 2 || !e[0].is_number() || !e[1].is_number()) Fail(where, "each entry is [ratio, gain]");
      double ratio = e[0].get<double>(), g = e[1].get<double>();
      // A negative gain is allowed and turns the partial upside down.
      if (!(ratio > 0 && ratio <= 64) || !(g >= -4 && g <= 4)) Fail(where, "ratio 0..64, gain -4..4");
      v.partials.emplace_back(ratio, g);
    }
  }
  if (r.Has("repeat")) {
    Reader rr(r.At("repeat"), r.Path("repeat"), {"count", "interval", "pitch", "gain", "jitter"});
    v.repeatCount = int(rr.Num("count", 1, 1, 64));
    v.repeatInterval = rr.Num("interval", 0.1, 0, maxT);
    v.repeatPitch = rr.Num("pitch", 1, 0.1, 10);
    v.repeatGain = rr.Num("gain", 1, 0, 2);
    v.repeatJitter = rr.Num("jitter", 0, 0, 1);
  }
  return v;
}

double VoiceEnd(const Voice& v) {
  double lastStart = v.start + (v.repeatCount - 1) * v.repeatInterval + (v.repeatCount > 1 ? v.repeatJitter : 0);
  return lastStart + v.Total();
}

// Used by the renders and by the length queries alike, so that a silent placeholder is rounded the
// same way as the samples that replace it.
size_t Frames(double seconds) { return size_t(std::llround(seconds * kRate)); }

std::vector<float> RenderEffect(const json& root) {
  Reader r(root, "", {"name", "level", "duration", "voices"});
  if (!r.Has("voices")) Fail("", "missing 'voices' (or 'tracks' for music)");
  const json& list = r.At("voices");
  if (!list.is_array() || list.empty() || list.size() > kMaxVoices) Fail("voices", "must be a list of 1 to 64 voices");
  std::vector<Voice> voices;
  double end = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    voices.push_back(ParseVoice(list[i], "voices[" + std::to_string(i) + "]", false));
    end = std::max(end, VoiceEnd(voices.back()));
  }
  // Without "duration" the effect lasts until its last voice has ended.
  double duration = r.Num("duration", end, 0.001, Synth::kMaxSeconds);
  // Catches the fallback: Num does not check `end` against the limit.
  if (duration > Synth::kMaxSeconds) Fail("duration", "longer than the limit");
  double work = 0;
  for (const Voice& v : voices) work += Work(v, duration);
  CheckBudget(work);
  std::vector<float> out(std::max<size_t>(1, Frames(duration)), 0.0f);
  for (size_t i = 0; i < voices.size(); ++i) {
    // The index goes into the seed so that two voices with the same seed do not produce identical
    // noise.
    RenderVoice(voices[i], voices[i].start, 1.0, 1.0, MixSeed(voices[i].seed, uint32_t(i)), out, false);
  }
  // A voice cut by "duration" would end on a step: fade the last 1.5 ms.
  size_t fade = std::min<size_t>(64, out.size());
  // Works backwards from the end: the last sample is multiplied by 0, the one before by 1/64, and
  // so on.
  for (size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= float(i) / float(fade);
  return out;
}

struct TrackNote {
  double beat = 0, beats = 1, velocity = 1;
  std::vector<int> midi;  // empty: a drum hit
};

// One token of a track: "r", "x", or degrees joined by '+', each with octave marks (' up, , down),
// then ":beats" and "@velocity" in any order. "|" marks bars and is skipped.
bool ParseToken(const std::string& tok, const Voice& inst, int keyPc, const std::string& where, TrackNote& note,
                bool& rest) {
  size_t cut = tok.find_first_of(":@");
  std::string head = tok.substr(0, cut);
  note = TrackNote{};
  rest = false;
  // Does not return, because Fail throws; the code after each call relies on that.
  auto bad = [&](const std::string& why) { Fail(where, "'" + tok + "': " + why); };
  // Reads the ":" and "@" suffixes one at a time. If a kind is given twice the later value wins.
  while (cut != std::string::npos) {
    char kind = tok[cut];
    size_t next = tok.find_first_of(":@", cut + 1);
    std::string num = tok.substr(cut + 1, next == std::string::npos ? std::string::npos : next - cut - 1);
    double value = 0;
    try {
      size_t used = 0;
      value = std::stod(num, &used);
      if (used != num.size()) throw std::invalid_argument("trailing");
    } catch (const std::exception&) {
      bad("expected a number after '" + std::string(1, kind) + "'");
    }
    if (kind == ':') {
      // Written as a negated range so that "nan", which stod accepts, is refused too.
      if (!(value > 0 && value <= 64)) bad("length in beats must be 0..64");
      note.beats = value;
    } else {
      if (!(value >= 0 && value <= 2)) bad("velocity must be 0..2");
      note.velocity = value;
    }
    cut = next;
  }
  // Checked after the suffixes, because a rest has a length as well.
  if (head == "r") {
    rest = true;
    return true;
  }
  if (head == "x") {
    if (!inst.drum) bad("'x' is for drum instruments; pitched ones take scale degrees");
    // Leaves note.midi empty, which is how RenderMusic recognises a drum hit.
    return true;
  }
  if (inst.drum) bad("a drum instrument takes 'x' or 'r'");
  size_t pos = 0;
  // `<=` lets an empty part reach the digit check, so "1+" and a bare ":2" are reported instead of
  // accepted.
  while (pos <= head.size()) {
    size_t plus = head.find('+', pos);
    std::string part = head.substr(pos, plus == std::string::npos ? std::string::npos : plus - pos);
    size_t d = 0;
    while (d < part.size() && std::isdigit(static_cast<unsigned char>(part[d]))) ++d;
    // Two digits at most also keeps stoi from overflowing.
    if (d == 0 || d > 2) bad("expected a scale degree 1..99");
    int degree = std::stoi(part.substr(0, d));
    if (degree < 1) bad("scale degrees start at 1");
    int shift = 0;
    for (size_t k = d; k < part.size(); ++k) {
      if (part[k] == '\'') ++shift;
      else if (part[k] == ',') --shift;
      else bad("unexpected '" + std::string(1, part[k]) + "'");
    }
    // Degrees above 7 carry into the next octave: degree 10 is step 2 one octave up, so in C at
    // octave 4 the next line gives 60 + 0 + 4 + 12 = 76.
    int step = (degree - 1) % 7, octaves = (degree - 1) / 7 + shift;
    int midi = 12 * (inst.octave + 1) + keyPc + kMajor[step] + 12 * octaves;
    if (midi < 12 || midi > 120) bad("pitch out of range");
    note.midi.push_back(midi);
    if (plus == std::string::npos) break;
    pos = plus + 1;
  }
  return true;
}

// Works in two passes: first the tracks are laid out as timed events, with faults and cost found
// on the way, then the events are rendered. `cancel` may be null.
std::vector<float> RenderMusic(const json& root, const std::atomic<bool>* cancel) {
  Reader r(root, "", {"name", "level", "tempo", "beatsPerBar", "bars", "key", "loop", "instruments", "tracks"});
  double tempo = r.Num("tempo", 100, 20, 300);
  double beatsPerBar = r.Num("beatsPerBar", 4, 1, 16);
  double bars = r.Num("bars", 8, 1, 512);
  bool loop = r.Bool("loop", true);
  std::string key = r.Str("key", "C");
  size_t used = 0;
  int keyPc = PitchClass(key, used);
  if (keyPc < 0 || used != key.size()) Fail("key", "'" + key + "' is not a major key name like C, F#, Bb");
  const double spb = 60.0 / tempo;
  const double totalBeats = bars * beatsPerBar;
  // 8 bars of 4 beats at tempo 100 make 32 * 0.6 = 19.2 s.
  const double seconds = totalBeats * spb;
  if (seconds > Synth::kMaxSeconds) Fail("bars", "the piece is longer than the limit");

  if (!r.Has("instruments")) Fail("", "missing 'instruments'");
  const json& ins = r.At("instruments");
  if (!ins.is_object() || ins.empty()) Fail("instruments", "must name at least one instrument");
  std::map<std::string, Voice> instruments;
  for (auto it = ins.begin(); it != ins.end(); ++it) {
    // Same rule as in Reader: names starting with '_' are comments and cannot be played by a
    // track.
    if (!it.key().empty() && it.key()[0] == '_') continue;
    instruments[it.key()] = ParseVoice(it.value(), "instruments." + it.key(), true);
  }

  if (!r.Has("tracks")) Fail("", "missing 'tracks'");
  const json& tracks = r.At("tracks");
  if (!tracks.is_array() || tracks.empty() || tracks.size() > kMaxVoices) Fail("tracks", "must be a list of 1 to 64 tracks");
  struct Event {
    // Points into `instruments`, which must stay unchanged until the events are rendered.
    const Voice* inst;
    double start, length, freq, gain;
    uint32_t seed;
  };
  std::vector<Event> events;
  double work = 0;
  for (size_t ti = 0; ti < tracks.size(); ++ti) {
    std::string where = "tracks[" + std::to_string(ti) + "]";
    Reader tr(tracks[ti], where, {"instrument", "notes", "repeat", "start", "gain"});
    std::string name = tr.Str("instrument", "");
    auto found = instruments.find(name);
    if (found == instruments.end()) Fail(tr.Path("instrument"), "no instrument named '" + name + "'");
    const Voice& inst = found->second;
    if (!tr.Has("notes") || !tr.At("notes").is_string()) Fail(tr.Path("notes"), "must be a string of notes");
    bool repeat = tr.Bool("repeat", false);
    // In beats, unlike the "start" of an effect's voice, which is in seconds.
    double cursor = tr.Num("start", 0, 0, totalBeats);
    double trackGain = tr.Num("gain", 1, 0, 4);

    std::vector<std::pair<TrackNote, bool>> pattern;
    std::istringstream words(tr.At("notes").get<std::string>());
    std::string tok;
    while (words >> tok) {
      if (tok == "|") continue;
      TrackNote note;
      bool rest = false;
      ParseToken(tok, inst, keyPc, tr.Path("notes"), note, rest);
      pattern.emplace_back(note, rest);
    }
    if (pattern.empty()) Fail(tr.Path("notes"), "no notes");

    // The margin absorbs rounding in summed beats such as thirds, which could otherwise squeeze
    // one more note in at the very end. A repeating pattern is cut where the piece ends.
    for (size_t k = 0; cursor < totalBeats - 1e-9; ++k) {
      if (k == pattern.size()) {
        if (!repeat) break;
        k = 0;
      }
      const auto& [note, rest] = pattern[k];
      if (!rest) {
        // One beat at tempo 120 with gate 0.9 is held for 0.45 s.
        const double length = inst.hasLength ? inst.length : note.beats * spb * inst.gate;
        // The same sum as Work, but with the length of this note instead of the instrument's.
        const double cost = std::min(length + inst.release, seconds) * double(inst.repeatCount) *
                            double(std::max<size_t>(1, inst.partials.size()));
        // The event count makes repeated drum hits differ in their noise, yet identically on each
        // render.
        uint32_t seed = MixSeed(uint32_t(ti + 1), uint32_t(events.size()));
        if (note.midi.empty()) {
          events.push_back({&inst, cursor * spb, length, inst.freq, trackGain * note.velocity, seed});
          work += cost;
        }
        for (int m : note.midi) {
          events.push_back({&inst, cursor * spb, length, MidiToHz(m), trackGain * note.velocity, MixSeed(seed, uint32_t(m))});
          work += cost;
        }
        if (events.size() > kMaxNotes) Fail(where, "too many notes");
        // Checked token by token, so a long repeating track stops as soon as it is over the
        // budget.
        CheckBudget(work);
      }
      // Rests move the cursor too.
      cursor += note.beats;
    }
  }

  std::vector<float> out(std::max<size_t>(1, Frames(seconds)), 0.0f);
  for (const Event& e : events) {
    // Polled between notes, so a note being rendered is finished first. The fault ends up in
    // Render, which answers with a null clip.
    if (cancel && cancel->load(std::memory_order_relaxed)) Fail("", "rendering cancelled");
    // A copy, because other events use the same instrument.
    Voice v = *e.inst;
    v.length = e.length;
    // Both ends are set: a freqEnd left at 0 would count as a sweep in RenderOne. Drums keep the
    // pitch and sweep from the file.
    if (!v.drum) v.freq = v.freqEnd = e.freq;
    // For looping music the release tails past the end are added at the beginning, so the seam
    // does not cut them off.
    RenderVoice(v, e.start, 1.0, e.gain, e.seed, out, loop);
  }
  return out;
}

}  // namespace

bool Synth::IsMusic(const std::string& jsonText) {
  // With exceptions off, broken JSON gives a value that is not an object, so the answer is false.
  json root = json::parse(jsonText, nullptr, false);
  return root.is_object() && root.contains("tracks");
}

namespace {

// Length of the finished music in samples, or 0 when the text is not music or its timing is
// outside the render's limits.
size_t MusicFramesOf(const json& root) {
  if (!root.is_object() || !root.contains("tracks")) return 0;
  auto num = [&root](const char* key, double fallback) {
    auto it = root.find(key);
    return it != root.end() && it->is_number() ? it->get<double>() : fallback;
  };
  // The same defaults and limits as the render.
  const double tempo = num("tempo", 100), beatsPerBar = num("beatsPerBar", 4), bars = num("bars", 8);
  if (!(tempo >= 20 && tempo <= 300 && beatsPerBar >= 1 && beatsPerBar <= 16 && bars >= 1 && bars <= 512)) return 0;
  const double seconds = bars * beatsPerBar * 60.0 / tempo;
  if (seconds > Synth::kMaxSeconds) return 0;
  return std::max<size_t>(1, Frames(seconds));
}

// Length of the finished effect in samples, or 0 when it cannot be told. The voices are fully
// parsed, since without "duration" the length depends on where they end.
size_t EffectFramesOf(const json& root) {
  if (!root.is_object() || root.contains("tracks")) return 0;
  try {
    // The same reading as RenderEffect, short of rendering.
    Reader r(root, "", {"name", "level", "duration", "voices"});
    if (!r.Has("voices")) return 0;
    const json& list = r.At("voices");
    if (!list.is_array() || list.empty() || list.size() > kMaxVoices) return 0;
    double end = 0;
    for (size_t i = 0; i < list.size(); ++i)
      end = std::max(end, VoiceEnd(ParseVoice(list[i], "voices[" + std::to_string(i) + "]", false)));
    const double duration = r.Num("duration", end, 0.001, Synth::kMaxSeconds);
    if (!(duration <= Synth::kMaxSeconds)) return 0;
    return std::max<size_t>(1, Frames(duration));
  } catch (const std::exception&) {
    // The reason is dropped here; a caller that wants it can render the text and read the error.
    return 0;
  }
}

}  // namespace

size_t Synth::MusicFrames(const std::string& jsonText) { return MusicFramesOf(json::parse(jsonText, nullptr, false)); }

size_t Synth::EffectFrames(const std::string& jsonText) { return EffectFramesOf(json::parse(jsonText, nullptr, false)); }

// Answers kind and length from a single parse. `music` must not be null, as it is written on each
// call.
size_t Synth::PendingFrames(const std::string& jsonText, bool* music) {
  const json root = json::parse(jsonText, nullptr, false);
  *music = root.is_object() && root.contains("tracks");
  return *music ? MusicFramesOf(root) : EffectFramesOf(root);
}

// Reports faults through `error`, which may be null, and logs nothing, so it can run on a worker
// thread. The cancel flag is passed on for music; an effect runs to its end.
std::shared_ptr<AudioClip> Synth::Render(const std::string& jsonText, std::string* error,
                                         const std::atomic<bool>* cancel) {
  try {
    json root;
    try {
      root = json::parse(jsonText);
    } catch (const json::parse_error& e) {
      Fail("", std::string("not valid JSON: ") + e.what());
    }
    if (!root.is_object()) Fail("", "the top level must be an object");
    const bool music = root.contains("tracks");
    if (music && root.contains("voices")) Fail("", "give either 'voices' (an effect) or 'tracks' (music)");
    std::vector<float> samples = music ? RenderMusic(root, cancel) : RenderEffect(root);

    // Accepts the keys of both kinds, because the render above has already refused those that do
    // not belong. It is here to read the level and the name.
    Reader top(root, "", {"name", "level", "duration", "voices", "tempo", "beatsPerBar", "bars", "key", "loop",
                          "instruments", "tracks"});
    float target = AudioClip::FromDb(
        float(top.Num("level", music ? kDefaultMusicLevelDb : kDefaultEffectLevelDb, -60.0, 0.0)));
    auto clip = std::make_shared<AudioClip>(top.Str("name", ""), std::move(samples));
    float measured = music ? clip->Rms() : clip->MaxWindowRms(0.1);
    float peak = clip->Peak();
    // Large gains on many voices can overflow a float, and the scaling below would spread the
    // damage.
    if (!std::isfinite(measured) || !std::isfinite(peak)) Fail("", "rendering went out of range");
    // Also keeps the division below away from zero.
    if (measured < 1e-5f) Fail("", "renders silence");
    float gain = target / measured;
    // The ceiling wins over the level: a clip with sharp peaks ends up quieter than its target,
    // but its shape is kept because the whole clip is scaled by one factor.
    if (peak * gain > kPeakCeiling) gain = kPeakCeiling / peak;
    for (float& s : clip->samples) s *= gain;
    return clip;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return nullptr;
  }
}

// Unlike Render it logs the fault, so it must run on a thread that may write to the log. `error`
// may be null.
std::shared_ptr<AudioClip> Synth::LoadFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  std::string message;
  std::shared_ptr<AudioClip> clip;
  if (!in) {
    message = "cannot read the file";
  } else {
    std::ostringstream text;
    text << in.rdbuf();
    clip = Render(text.str(), &message);
  }
  if (!clip) {
    Log::Warning("[Synth] " + path + ": " + message + " (sound skipped)");
    if (error) *error = message;
    return nullptr;
  }
  // The file name replaces any "name" from the JSON, so the clip is called what the bank looks it
  // up by.
  clip->name = std::filesystem::path(path).stem().string();
  return clip;
}

}  // namespace engine
