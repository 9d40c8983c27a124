/*
 * Renders short JSON sound descriptions and measures the samples that come out: pitch by zero
 * crossings, loudness by RMS and peak, timing by frame counts and envelopes. A description holds
 * either free voices or music made of instruments and tracks, and the tests cover both forms.
 * Faulty text must give null and a reason, while loading from a file puts the reason in the log
 * instead.
 */
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "AudioMeasure.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// A failed render is reported with its reason and text, but the test carries on with a null
// pointer, so callers assert the result before they use it.
std::shared_ptr<AudioClip> MustRender(const std::string& text) {
  std::string error;
  auto clip = Synth::Render(text, &error);
  EXPECT_TRUE(clip) << error << "\n" << text;
  return clip;
}

// The pitch is a raw JSON fragment such as "freq": 440, so the same tone can be asked for by
// either key. Full sustain with 10 ms edges leaves a steady middle to measure.
std::string Tone(const std::string& pitch, double length = 0.5) {
  return R"({"voices": [{"wave": "sine", )" + pitch + R"(, "length": )" + std::to_string(length) +
         R"(, "attack": 0.01, "sustain": 1, "release": 0.01}]})";
}

TEST(Synth, PitchComesFromHertzOrNoteNames) {
  struct Case {
    std::string pitch;
    double hz;
  } cases[] = {
      {R"("freq": 440)", 440.0},  {R"("note": "A4")", 440.0},   {R"("note": "C5")", 523.25},
      {R"("note": "F#3")", 185.0}, {R"("note": "Bb2")", 116.54},
  };
  for (auto& c : cases) {
    auto clip = MustRender(Tone(c.pitch));
    ASSERT_TRUE(clip);
    // The window leaves out 50 ms at each end of the half-second tone, clear of attack and
    // release. One percent is far tighter than a semitone, about 6 percent, so a wrong note cannot
    // pass.
    EXPECT_NEAR(audiotest::ZeroCrossingHz(clip->samples, 0.05, 0.45), c.hz, c.hz * 0.01) << c.pitch;
  }
}

TEST(Synth, SweepMovesThePitchFromStartToEnd) {
  auto clip = MustRender(
      R"({"voices": [{"wave": "sine", "freq": 800, "freqEnd": 200, "length": 1.0, "attack": 0.01, "sustain": 1, "release": 0}]})");
  ASSERT_TRUE(clip);
  // The pitch is already moving inside the window, so the tolerance is wide: a straight sweep from
  // 800 to 200 would drop 30 Hz in these 50 ms. The release of 0 above makes the clip end with the
  // sweep, which puts the last window at its very end.
  EXPECT_NEAR(audiotest::ZeroCrossingHz(clip->samples, 0.0, 0.05), 800, 60);
  EXPECT_NEAR(audiotest::ZeroCrossingHz(clip->samples, 0.95, 1.0), 200, 20);
}

TEST(Synth, ClipLastsUntilTheLastVoiceHasReleasedUnlessADurationIsGiven) {
  auto clip = MustRender(R"({"voices": [
      {"wave": "sine", "freq": 300, "length": 0.1, "release": 0.05},
      {"wave": "noise", "start": 0.2, "length": 0.1, "release": 0.1}]})");
  ASSERT_TRUE(clip);
  // The noise voice ends last: start 0.2 + length 0.1 + release 0.1 = 0.4 s, against 0.15 s for
  // the sine.
  EXPECT_EQ(clip->Frames(), size_t(0.4 * AudioClip::kSampleRate));
  auto echoes = MustRender(R"({"voices": [{"wave": "sine", "freq": 300, "length": 0.05, "release": 0.05,
      "repeat": {"count": 3, "interval": 0.1}}]})");
  ASSERT_TRUE(echoes);
  // Three repeats start at 0, 0.1 and 0.2 s; the last adds 0.05 s of length and 0.05 s of release,
  // which gives 0.3 s.
  EXPECT_NEAR(echoes->Length(), 0.3, 1e-3);
  auto cut = MustRender(R"({"duration": 0.25, "voices": [{"wave": "sine", "freq": 300, "length": 1}]})");
  ASSERT_TRUE(cut);
  EXPECT_NEAR(cut->Length(), 0.25, 1e-4);
  EXPECT_LT(std::fabs(cut->samples.back()), 1e-3f);  // cut voices fade rather than stop on a step
}

TEST(Synth, LevelsAreNormalisedAndPeaksHeldUnderTheCeiling) {
  // A sine has a small crest factor: it reaches the requested window RMS exactly.
  auto sine = MustRender(R"({"level": -20, "voices": [{"wave": "sine", "freq": 500, "length": 0.5, "sustain": 1}]})");
  ASSERT_TRUE(sine);
  // -20 dB is an RMS of 0.1, where a sine peaks at about 0.14, so the requested level and not the
  // peak ceiling decides the gain.
  EXPECT_NEAR(AudioClip::ToDb(sine->MaxWindowRms(0.1)), -20.0f, 0.1f);
  // Asking for more than the ceiling allows gives the ceiling, not clipping.
  auto loud = MustRender(R"({"level": 0, "voices": [{"wave": "noise", "length": 0.3}]})");
  ASSERT_TRUE(loud);
  // Level 0 asks for an RMS of 1.0, which noise could reach only with peaks beyond full scale, so
  // here the ceiling wins.
  EXPECT_NEAR(loud->Peak(), Synth::kPeakCeiling, 1e-4f);
  // Music is measured over the whole loop.
  auto music = MustRender(R"({"level": -24, "tempo": 120, "bars": 1, "instruments": {"p": {"wave": "triangle"}},
      "tracks": [{"instrument": "p", "notes": "1 3 5 8"}]})");
  ASSERT_TRUE(music);
  EXPECT_NEAR(AudioClip::ToDb(music->Rms()), -24.0f, 0.1f);
}

TEST(Synth, SameTextRendersTheSameSamples) {
  const std::string text = R"({"voices": [{"wave": "noise", "length": 0.2, "repeat": {"count": 3, "interval": 0.05, "jitter": 0.02}}]})";
  auto a = MustRender(text), b = MustRender(text);
  ASSERT_TRUE(a && b);
  // Noise and jitter both draw on random numbers, so exact equality shows that the seed is fixed
  // when the text gives none.
  EXPECT_EQ(a->samples, b->samples);
  auto seeded = MustRender(R"({"voices": [{"wave": "noise", "seed": 7, "length": 0.2, "repeat": {"count": 3, "interval": 0.05, "jitter": 0.02}}]})");
  ASSERT_TRUE(seeded);
  // The seed is the only difference between the two texts, so nothing else can account for the
  // change.
  EXPECT_NE(a->samples, seeded->samples);
}

TEST(Synth, MusicLastsItsBarsAndPlacesScaleDegreesInTheKey) {
  // A major, sine instrument, one note per bar: degree 1, 3, 5, 8, 5 with an octave mark, 1 raised.
  auto clip = MustRender(R"({"tempo": 60, "beatsPerBar": 2, "bars": 6, "key": "A",
      "instruments": {"s": {"wave": "sine", "octave": 4, "gate": 1, "attack": 0.01, "sustain": 1, "release": 0.01}},
      "tracks": [{"instrument": "s", "notes": "1:2 | 3:2 | 5:2 | 8:2 | 5,:2 | 1':2"}]})");
  ASSERT_TRUE(clip);
  // 6 bars of 2 beats at one beat a second make 12 s. The 10 ms release of the last note adds
  // nothing to the length.
  EXPECT_EQ(clip->Frames(), size_t(12 * AudioClip::kSampleRate));
  // In A major, with degree 1 at A4, degree 3 is C#5, 5 is E5 and 8 is the A an octave up. The
  // comma halves 659.26 to 329.63 and the apostrophe doubles 440 to 880.
  const double expected[] = {440.0, 554.37, 659.26, 880.0, 329.63, 880.0};
  for (int bar = 0; bar < 6; ++bar) {
    // Each bar is 2 s long and holds one note; skipping 0.2 s at both ends keeps the neighbouring
    // notes out of the measurement.
    EXPECT_NEAR(audiotest::ZeroCrossingHz(clip->samples, bar * 2 + 0.2, bar * 2 + 1.8), expected[bar], expected[bar] * 0.01)
        << "bar " << bar;
  }
}

TEST(Synth, MusicTailsWrapToTheStartAndRepeatFillsThePiece) {
  // One short note on the last beat with a long release: its tail must continue at sample 0.
  auto clip = MustRender(R"({"tempo": 120, "bars": 1,
      "instruments": {"s": {"wave": "sine", "attack": 0.001, "sustain": 1, "release": 0.4}},
      "tracks": [{"instrument": "s", "notes": "r:3 1:1"}]})");
  ASSERT_TRUE(clip);
  auto env = audiotest::Envelope(clip->samples);
  // The note starts at 1.5 s of a 2 s loop, after three beats of rest, so sound in the first block
  // can only be its release carried over the seam.
  EXPECT_GT(env.front(), 0.1 * *std::max_element(env.begin(), env.end()));
  auto once = MustRender(R"({"loop": false, "tempo": 120, "bars": 1,
      "instruments": {"s": {"wave": "sine", "attack": 0.001, "sustain": 1, "release": 0.4}},
      "tracks": [{"instrument": "s", "notes": "r:3 1:1"}]})");
  ASSERT_TRUE(once);
  // With looping off the tail is not wrapped, and the opening rest stays silent.
  EXPECT_LT(audiotest::Envelope(once->samples).front(), 1e-6);

  // A one-beat drum pattern repeated over 2 bars of 4 hits 8 times: 8 onsets.
  auto drums = MustRender(R"({"tempo": 120, "bars": 2,
      "instruments": {"k": {"wave": "sine", "drum": true, "freq": 100, "length": 0.05, "attack": 0.001, "sustain": 1, "release": 0.01}},
      "tracks": [{"instrument": "k", "repeat": true, "notes": "x:1"}]})");
  ASSERT_TRUE(drums);
  auto denv = audiotest::Envelope(drums->samples);
  int onsets = 0;
  // A hit is a near-silent block followed by a loud one. The beats are 0.5 s apart and each drum
  // lasts about 0.06 s, so the level drops back to silence between them; two thresholds keep small
  // ripples from counting.
  for (size_t i = 1; i < denv.size(); ++i) onsets += (denv[i] > 0.01 && denv[i - 1] < 0.001) ? 1 : 0;
  // The loop compares each block with the one before and so cannot see a hit in block 0. Adding it
  // here completes the count: 7 + 1 = 8.
  onsets += denv.front() > 0.01 ? 1 : 0;
  EXPECT_EQ(onsets, 8);
}

TEST(Synth, CommentKeysAreAllowed) {
  // Keys with a leading underscore pass both at the top level and inside a voice, while other
  // unknown keys such as 'fraq' are refused in the next test.
  EXPECT_TRUE(MustRender(R"({"_doc": "x", "voices": [{"_why": "y", "wave": "sine", "freq": 300}]})"));
}

TEST(Synth, MalformedParametersAreRefusedWithAReason) {
  // A valid start of a music piece without its braces, so that each case built on it adds a single
  // fault.
  const std::string music = R"("tempo": 120, "bars": 1, "instruments": {"p": {"wave": "sine"}, "k": {"wave": "noise", "drum": true}})";
  // The reason is only a fragment of the expected message. The "too much to render" cases keep
  // each value within its own range but multiply to a huge amount of work: 50 s * 3 partials * 64
  // repeats is 9600 s of sine. The "longer than the limit" piece has 512 bars of four 3-second
  // beats, 6144 s in all.
  struct Case {
    std::string text;
    std::string reason;
  } cases[] = {
      {"", "not valid JSON"},
      {"{\"voices\": [", "not valid JSON"},
      {"[1, 2]", "top level"},
      {"{}", "missing 'voices'"},
      {R"({"voices": []})", "1 to 64 voices"},
      {R"({"voices": [{"freq": 300}]})", "missing 'wave'"},
      {R"({"voices": [{"wave": "sinus", "freq": 300}]})", "unknown waveform 'sinus'"},
      {R"({"voices": [{"wave": "sine"}]})", "missing 'freq'"},
      {R"({"voices": [{"wave": "sine", "freq": -5}]})", "voices[0].freq"},
      {R"({"voices": [{"wave": "sine", "freq": "high"}]})", "must be a number"},
      {R"({"voices": [{"wave": "sine", "note": "H4"}]})", "not a note name"},
      {R"({"voices": [{"wave": "sine", "freq": 300, "fraq": 2}]})", "unknown key 'fraq'"},
      {R"({"voices": [{"wave": "sine", "freq": 300, "length": 1e9}]})", "voices[0].length"},
      {R"({"voices": [{"wave": "sine", "freq": 300, "gain": 0}]})", "silence"},
      {R"({"voices": [{"wave": "sine", "freq": 300, "partials": [[0, 1]]}]})", "ratio"},
      {R"({"voices": [{"wave": "sine", "freq": 300, "repeat": {"count": 1000}}]})", "repeat.count"},
      {R"({"voices": [{"wave": "sine", "freq": 300, "lowpassEnd": 300}]})", "needs 'lowpass'"},
      {R"({"voices": [{"wave": "sine", "freq": 300, "octave": 3}]})", "only instruments"},
      {R"({"voices": [{"wave": "sine", "freq": 300}], "tracks": []})", "either 'voices'"},
      {"{" + music + R"(, "tracks": [{"instrument": "nope", "notes": "1"}]})", "no instrument named 'nope'"},
      {"{" + music + R"(, "tracks": [{"instrument": "p", "notes": "1 z2"}]})", "'z2'"},
      {"{" + music + R"(, "tracks": [{"instrument": "p", "notes": "0"}]})", "start at 1"},
      {"{" + music + R"(, "tracks": [{"instrument": "p", "notes": "1:0"}]})", "length in beats"},
      {"{" + music + R"(, "tracks": [{"instrument": "p", "notes": "1@abc"}]})", "expected a number"},
      {"{" + music + R"(, "tracks": [{"instrument": "p", "notes": "x"}]})", "drum instruments"},
      {"{" + music + R"(, "tracks": [{"instrument": "k", "notes": "1"}]})", "takes 'x' or 'r'"},
      {"{" + music + R"(, "tracks": [{"instrument": "p", "notes": ""}]})", "no notes"},
      {"{" + music + R"(, "key": "H", "tracks": [{"instrument": "p", "notes": "1"}]})", "major key name"},
      {R"({"tempo": 20, "bars": 512, "instruments": {"p": {"wave": "sine"}}, "tracks": [{"instrument": "p", "notes": "1"}]})",
       "longer than the limit"},
      {R"({"instruments": {"p": {"wave": "sine", "freq": 200}}, "tracks": [{"instrument": "p", "notes": "1"}]})",
       "pitch from the notes"},
      {R"({"voices": [{"wave": "sine", "freq": 300, "length": 50, "partials": [[1, 1], [2, 1], [3, 1]], "repeat": {"count": 64}}]})",
       "too much to render"},
      {R"({"tempo": 300, "bars": 70, "instruments": {"p": {"wave": "sine", "release": 30}},
          "tracks": [{"instrument": "p", "repeat": true, "notes": "1+3+5+8:0.25"}]})", "too much to render"},
  };
  for (auto& c : cases) {
    std::string error;
    EXPECT_EQ(Synth::Render(c.text, &error), nullptr) << c.text;
    // Checking the text as well as the null shows that the input was refused for the intended
    // fault and not for another one in the same description.
    EXPECT_NE(error.find(c.reason), std::string::npos) << "got: " << error << "\nfor: " << c.text;
  }
  EXPECT_EQ(Synth::Render("{}", nullptr), nullptr);  // no error slot: still no crash
}

TEST(Synth, LoadFileNamesTheClipAfterTheFileAndLogsFaults) {
  auto dir = std::filesystem::temp_directory_path() / ("pt_synth_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "ping.json") << Tone(R"("freq": 900)", 0.1);
  std::ofstream(dir / "broken.json") << R"({"voices": [{"wave": "bell"}]})";
  auto ping = Synth::LoadFile((dir / "ping.json").string());
  ASSERT_TRUE(ping);
  EXPECT_EQ(ping->name, "ping");
  // Capturing starts after the good load, so the lines checked below come from the two failures: a
  // file that is read but refused, and one that cannot be opened.
  LogCapture log;
  EXPECT_EQ(Synth::LoadFile((dir / "broken.json").string()), nullptr);
  EXPECT_EQ(Synth::LoadFile((dir / "absent.json").string()), nullptr);
  EXPECT_TRUE(log.Contains("[Synth]", LogLevel::Warning));
  EXPECT_TRUE(log.Contains("unknown waveform"));
  EXPECT_TRUE(log.Contains("cannot read"));
  std::filesystem::remove_all(dir);
}

}  // namespace
