// The audio system in the frame (the mixer's clock follows real frame time and stops while the
// application is paused), the runtime's wiring, and the AudioSource component built from templates.
#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"

using namespace engine;

namespace {

// Every test gets a fresh engine, mixer and AudioSystem, while the folder of sound files is
// written once and shared by the suite. The system is held as a plain pointer that the fixture
// never deletes.
class AudioSystemFrame : public ::testing::Test {
 protected:
  // One small folder for the whole suite: banks are shared per folder for the process.
  static void SetUpTestSuite() {
    // The process id keeps test processes running side by side from writing to, or removing, each
    // other's folder.
    folder = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                       ("pt_audiosystem_" + std::to_string(::getpid())));
    std::filesystem::create_directories(*folder);
    // Each stream is a temporary that closes at the end of its statement, so the file is complete
    // before a bank reads it.
    std::ofstream(*folder / "beep.json") << R"({"voices": [{"wave": "square", "freq": 600, "length": 0.2}]})";
    std::ofstream(*folder / "hum.json") << R"({"voices": [{"wave": "sine", "freq": 220, "length": 1.0}]})";
  }
  static void TearDownTestSuite() {
    std::filesystem::remove_all(*folder);
    delete folder;
  }

  AudioSystemFrame() {
    system = AudioSystem::Install(engine, mixer);
    system->UseBankFolder(folder->string());
  }

  // Takes the text of one component object and wraps it in the array brackets of a template.
  // Malformed text makes parse throw, which fails the test.
  GameObject* Build(const std::string& component) {
    nlohmann::json t = nlohmann::json::parse(R"({"name": "Speaker", "components": [)" + component + "]}");
    return Resources::InstantiateJson(t, "Speaker");
  }

  // Static because SetUpTestSuite runs before any fixture object exists.
  static inline std::filesystem::path* folder = nullptr;
  Engine engine;
  std::shared_ptr<AudioMixer> mixer = std::make_shared<AudioMixer>(AudioMixerOptions{false});
  AudioSystem* system = nullptr;
};

// The expected clock is a running sum: 0.25 + 0.25 + 0.5 = 1.0, nothing for the paused half
// second, then 0.1 more. A clock on scaled time would stay at 0.25 through the second step.
TEST_F(AudioSystemFrame, MixerFollowsRealFrameTimeAndHoldsWhileTheApplicationIsPaused) {
  EXPECT_EQ(AudioMixer::Current(), mixer);
  EXPECT_EQ(AudioSystem::Get(), system);
  engine.Step(0.25);
  EXPECT_NEAR(mixer->Clock(), 0.25, 1e-4);
  Time::SetTimeScale(0);  // game time frozen: sound goes on
  engine.Step(0.25);
  EXPECT_NEAR(mixer->Clock(), 0.5, 1e-4);
  Time::SetTimeScale(1);
  engine.Step(0.5);  // longer than the engine's largest scaled step: still all of it
  EXPECT_NEAR(mixer->Clock(), 1.0, 1e-4);
  engine.SetApplicationPaused(true);
  engine.Step(0.5);
  EXPECT_NEAR(mixer->Clock(), 1.0, 1e-4);
  engine.SetApplicationPaused(false);
  engine.Step(0.1);
  EXPECT_NEAR(mixer->Clock(), 1.1, 1e-4);
}

TEST_F(AudioSystemFrame, CurrentMixerIsDroppedWithTheEngine) {
  {
    Engine inner;
    auto other = std::make_shared<AudioMixer>(AudioMixerOptions{false});
    AudioSystem::Install(inner, other);
    EXPECT_EQ(AudioMixer::Current(), other);
  }
  // The fixture's own engine and mixer are still alive here, yet the current mixer becomes null
  // instead of falling back to them.
  EXPECT_EQ(AudioMixer::Current(), nullptr);
}

TEST_F(AudioSystemFrame, FindClipAnswersKnownSoundsQuietlyAndNothingWithoutASystem) {
  LogCapture log;
  auto beep = AudioSystem::FindClip("beep");
  ASSERT_TRUE(beep);
  EXPECT_EQ(beep->name, "beep");
  EXPECT_EQ(AudioSystem::FindClip("nope"), nullptr);
  EXPECT_EQ(AudioSystem::FindClip(""), nullptr);
  // The streamed message is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
  Engine bare;  // the current engine now has no audio system
  EXPECT_EQ(AudioSystem::FindClip("beep"), nullptr);
}

TEST(AudioSystemBank, LoadsTheGamesSoundsOnFirstUseOrFromTheFirstFrameOnWhenPreloading) {
  for (bool preload : {false, true}) {
    Engine engine;
    AudioSystem* system = AudioSystem::Install(engine, nullptr);
    system->preloadBank = preload;
    EXPECT_FALSE(system->mixer().HasDevice());
    // The preload renders on a worker: frames go on meanwhile and one of them takes the bank over.
    for (int i = 0; i < 600 && !system->bankLoaded(); ++i) {
      engine.Step(1.0 / 60);
      if (preload && !system->bankLoaded()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(system->bankLoaded(), preload);
    // In the pass without preloading this lookup is the first use, and it loads the bank before
    // returning, as the next check shows.
    EXPECT_TRUE(AudioSystem::FindClip("click"));
    EXPECT_TRUE(system->bankLoaded());
    EXPECT_TRUE(system->bank().Has("musicMenu"));
  }
}

TEST_F(AudioSystemFrame, TemplateFieldsSetTheSourceAndPlayOnAwakePlaysWhenEnabled) {
  GameObject* go = Build(R"({"type": "AudioSource", "clip": "hum", "volume": 0.4, "loop": true, "playOnAwake": true})");
  ASSERT_TRUE(go);
  auto* src = go->GetComponent<AudioSource>();
  ASSERT_TRUE(src);
  EXPECT_TRUE(src->IsPlaying());
  EXPECT_EQ(src->clipName(), "hum");
  EXPECT_FLOAT_EQ(src->volume(), 0.4f);
  EXPECT_TRUE(src->loop());
  EXPECT_FLOAT_EQ(mixer->Volume(src->channel().MainVoice()), 0.4f);
  engine.Step(1.5);  // a loop outlives its clip
  EXPECT_TRUE(src->IsPlaying());
  // For a clip of exactly 1.0 s this is 1.5 mod 1.0 = 0.5. The length is read from the clip, so
  // the check follows the rendered sound.
  EXPECT_NEAR(src->time(), std::fmod(1.5, src->clip()->Length()), 1e-3);

  go->SetActive(false);
  // No frame is stepped after the switch, so disabling has to end the voice at once.
  EXPECT_FALSE(src->IsPlaying());
  EXPECT_EQ(mixer->ActiveVoiceCount(), 0);
  go->SetActive(true);  // enabled again: plays from the start
  EXPECT_TRUE(src->IsPlaying());
  // Exact equality holds because no step has moved the clock since the source was enabled.
  EXPECT_EQ(src->time(), 0.0);
}

TEST_F(AudioSystemFrame, WithoutPlayOnAwakeTheSourceWaitsAndDestroyingItSilencesIt) {
  GameObject* go = Build(R"({"type": "AudioSource", "clip": "hum"})");
  auto* src = go->GetComponent<AudioSource>();
  EXPECT_FALSE(src->IsPlaying());
  src->Play();
  src->PlayOneShot(AudioSystem::FindClip("beep"));
  // The looping-capable main sound and the one-shot each take a voice of their own, and both must
  // go with the object.
  EXPECT_EQ(mixer->ActiveVoiceCount(), 2);
  DestroyImmediate(go);
  EXPECT_EQ(mixer->ActiveVoiceCount(), 0);
}

TEST_F(AudioSystemFrame, UnknownSoundNameIsLoggedOnceAndTheSourceStaysSilent) {
  LogCapture log;
  GameObject* go = Build(R"({"type": "AudioSource", "clip": "nosuch", "playOnAwake": true})");
  auto* src = go->GetComponent<AudioSource>();
  src->Play();
  src->Play();
  EXPECT_EQ(src->clip(), nullptr);
  EXPECT_FALSE(src->IsPlaying());
  EXPECT_EQ(mixer->ActiveVoiceCount(), 0);
  // Three attempts were made, one on awake and two by Play, but the name is reported just once.
  EXPECT_EQ(log.Count("nosuch"), 1u);
  EXPECT_TRUE(log.Contains("[AudioSource] 'Speaker'", LogLevel::Warning));
  src->SetClipName("beep");  // a good name afterwards works
  src->Play();
  EXPECT_TRUE(src->IsPlaying());
}

TEST_F(AudioSystemFrame, CopiedSettingsCarryNoVoices) {
  GameObject* go = Build(R"({"type": "AudioSource", "clip": "hum", "volume": 0.3, "loop": true})");
  auto* model = go->GetComponent<AudioSource>();
  model->Play();
  auto* copy = GameObject::Create("Copy")->AddComponent<AudioSource>();
  copy->CopySettingsFrom(*model);
  EXPECT_FALSE(copy->IsPlaying());
  EXPECT_FLOAT_EQ(copy->volume(), 0.3f);
  EXPECT_TRUE(copy->loop());
  copy->Play();
  // One voice belongs to the model and one to the copy; stopping the copy must leave the model's
  // alone.
  EXPECT_EQ(mixer->ActiveVoiceCount(), 2);
  copy->Stop();
  EXPECT_TRUE(model->IsPlaying());
}

TEST(AudioRuntime, HeadlessRunsKeepSoundStateWithoutADevice) {
  for (bool audio : {true, false}) {
    Runtime runtime;
    RuntimeOptions o;
    o.headless = true;
    o.audio = audio;
    std::string error;
    ASSERT_TRUE(runtime.Init(o, &error)) << error;
    AudioSystem* system = runtime.engine().GetSystem<AudioSystem>();
    ASSERT_TRUE(system);
    EXPECT_FALSE(system->mixer().HasDevice());
    EXPECT_EQ(AudioMixer::Current(), system->sharedMixer());
    // Half of kSampleRate in samples makes a clip of 0.5 s.
    auto blip = std::make_shared<AudioClip>("blip", std::vector<float>(AudioClip::kSampleRate / 2, 0.1f));
    VoiceId v = system->mixer().Play(blip);
    runtime.StepFrames(15);
    EXPECT_NEAR(system->mixer().Clock(), 0.25, 1e-3);
    EXPECT_TRUE(system->mixer().IsPlaying(v));
    // 15 + 16 = 31 frames at 1/60 s is about 0.517 s, just past the clip's end. Stopping at 30
    // would land right on the boundary.
    runtime.StepFrames(16);
    EXPECT_FALSE(system->mixer().IsPlaying(v));
    auto music = AudioSystem::FindClip("musicMenu");
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->Pending()) << "headless runs never render music";
    // The length is known even though the samples have not been rendered.
    EXPECT_GT(music->Length(), 1.0);
  }
}

}  // namespace
