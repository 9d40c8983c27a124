// A level record built in a headless game and played for 2 s of taps and swipes read from the input:
//   <record> "\n#play\n" <actions>
// where every 5 bytes of actions are one action: kind (even: tap, odd: swipe), x and y of its start,
// x and y of its end (a byte maps to -4..4 world units), one action every 0.2 s. The game boots once;
// each input starts from a new level and fresh records, so an input replays from its file alone.
// Nothing is drawn and no sound is made, and a frame is 0.04 s (two physics steps), so the 2 s of play
// cost 50 frames rather than 120: the physics and the game rules run exactly as often as in the game.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "game/app/GameApp.h"
#include "game/data/SaverData.h"
#include "game/level/LevelManager.h"

namespace {

engine::Runtime* g_runtime = nullptr;
constexpr double kFrame = 0.04;
constexpr int kFrames = 50;          // 2 s
constexpr int kFramesPerAction = 5;  // 0.2 s

void Step() { g_runtime->engine().Step(kFrame); }

float Coord(uint8_t b) { return (float(b) / 255.0f) * 8.0f - 4.0f; }

void Send(engine::PointerInput::Kind kind, float x, float y) {
  engine::Camera* cam = engine::Camera::main();
  engine::PointerInput ev;
  ev.kind = kind;
  ev.id = 0;
  ev.screen = cam ? cam->WorldToScreenPoint({x, y, 0}) : engine::Vec2{x, y};
  engine::Input::Inject(ev);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLogs();
  engine::Device::SetClockOverride(1767225600);
  // Never destroyed: its exit save must not run after the records (static) are gone.
  engine::Runtime& runtime = *new engine::Runtime();
  engine::RuntimeOptions o;
  o.headless = true;
  o.audio = false;
  o.drawing = false;
  o.width = 90;
  o.height = 160;
  o.seed = 7;
  std::string error;
  if (!runtime.Init(o, &error)) return 0;
  game::GameOptions go;
  go.dataDir = "/tmp/pt_fuzz_level_play";
  go.startScene = "level";
  if (!game::GameApp::Start(runtime, go, &error)) return 0;
  runtime.StepFrames(2);
  g_runtime = &runtime;
  // The first level built pays for the art and the templates once; inputs are timed without it.
  if (game::LevelManager* m = game::LevelManager::Instance()) {
    m->LoadLevelRecord(R"({"cdw":"Princess","dat":[{"obn":"PullBar","pos":{"x":"0","y":"1"}}]})", 0, "warm-up");
    runtime.StepFrames(60);
    m->Clear();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLogs();
  game::LevelManager* m = game::LevelManager::Instance();
  if (!g_runtime || !m) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t cut = input.find("\n#play\n");
  const std::string record = input.substr(0, cut);
  const std::string actions = cut == std::string::npos ? "" : input.substr(cut + 7);

  game::SaverData::Player() = game::PlayerData::FirstStart();
  game::SaverData::Config() = game::OtherConfigIngame::FirstStart();
  m->Clear();
  m->LoadLevelRecord(record, 0, "fuzz");
  Step();
  size_t next = 0;
  for (int frame = 0; frame < kFrames; ++frame) {
    if (frame % kFramesPerAction == 0 && next + 5 <= actions.size()) {
      const auto* a = reinterpret_cast<const uint8_t*>(actions.data() + next);
      next += 5;
      Send(engine::PointerInput::Kind::Down, Coord(a[1]), Coord(a[2]));
      if (a[0] % 2) {
        Step();
        ++frame;
        Send(engine::PointerInput::Kind::Move, Coord(a[3]), Coord(a[4]));
      }
      Step();
      ++frame;
      Send(engine::PointerInput::Kind::Up, a[0] % 2 ? Coord(a[3]) : Coord(a[1]), a[0] % 2 ? Coord(a[4]) : Coord(a[2]));
    }
    Step();
  }
  m->Clear();
  return 0;
}
