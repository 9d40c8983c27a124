#pragma once
// Runs the engine as a program: a real window with a real clock, or headless with a fixed clock of
// exactly 1/60 s per frame and an offscreen renderer. Owns the main loop, the application lifecycle
// (minimized -> pause, restored -> resume, closed or SIGINT/SIGTERM -> quit) and the last-frame screenshot.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

union SDL_Event;

namespace engine {

class Engine;
class Renderer;

struct RuntimeOptions {
  bool headless = false;
  int width = 540;
  int height = 960;
  long frames = -1;            // stop after this many frames (-1: run until closed)
  std::string screenshot;      // PNG of the last frame
  uint64_t seed = 0;
  std::string title = "Pin Tower";
  bool audio = true;           // false: never open an audio device (headless runs never do)
  bool drawing = true;         // false: frames draw nothing (logic-only runs: solver, tools)
  bool soundsAtOnce = false;   // true: effects render when the bank loads, not on a worker (tests
                               // that record the mix)
  bool stats = false;          // log frame-time statistics every 5 s and at exit (FrameStats)
};

class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // Creates the engine, the renderer and every system. False with a one-line reason (e.g. no display).
  bool Init(const RuntimeOptions& opts, std::string* error);
  // Runs until quit; answers the process exit code (1 when the screenshot could not be written).
  int Run();
  // Headless stepping for tests and tools: n frames of the fixed clock.
  void StepFrames(long n);
  // Ends the run as the player closing the game would: OnApplicationQuit, then every object destroyed.
  void Shutdown();

  Engine& engine();
  Renderer* renderer();
  const RuntimeOptions& options() const { return opts_; }
  bool WriteScreenshot(const std::string& path);

  // Raw window events for modules that want them (input).
  using EventHook = std::function<void(const SDL_Event&)>;
  void AddEventHook(EventHook hook);

  // The signal handler only sets this flag; the loop does the quitting.
  static void InstallSignalHandlers();
  static bool SignalReceived();

  static constexpr double kHeadlessFrame = 1.0 / 60.0;

 private:
  void InstallSystems();
  struct Impl;
  std::unique_ptr<Impl> impl_;
  RuntimeOptions opts_;
};

}  // namespace engine
