/*
 * Brings up the renderer, engine and systems, drives the frame loop and takes them down again.
 * Init must succeed before Run, StepFrames or engine() is used, since these dereference the
 * engine. Run polls events, steps the engine, presents and then sleeps to hold the frame rate;
 * headless runs skip the events and the sleep and use a fixed time step. The renderer is created
 * before the engine and outlives it, because the systems are given a raw pointer to it.
 */
#include "engine/runtime/Runtime.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <optional>
#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/net/NetSystem.h"
#include "engine/platform/Device.h"
#include "engine/platform/Sharing.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/FrameStats.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {
// The handler just stores this flag, since little else is allowed inside a signal handler; Run
// looks at it before each frame. It is not cleared again, so a later Run in the same process would
// quit at once.
std::atomic<bool> g_signal{false};

extern "C" void OnSignal(int) { g_signal.store(true); }
}  // namespace

struct Runtime::Impl {
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Renderer> renderer;
  std::vector<EventHook> hooks;
  bool sdlVideo = false;
  bool shutDown = false;
  long framesRun = 0;
};

Runtime::Runtime() : impl_(std::make_unique<Impl>()) {}

// The order matters: first the engine, whose systems point to the renderer, then the renderer with
// its window, then SDL video.
Runtime::~Runtime() {
  Shutdown();
  impl_->renderer.reset();
  if (impl_->sdlVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Both signals end the loop instead of the process, so the last statistics, the screenshot and the
// shutdown still happen.
void Runtime::InstallSignalHandlers() {
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

bool Runtime::SignalReceived() { return g_signal.load(); }

bool Runtime::Init(const RuntimeOptions& opts, std::string* error) {
  opts_ = opts;
  if (opts.headless) {
    impl_->renderer = Renderer::CreateOffscreen(opts.width, opts.height);
    if (!impl_->renderer) {
      if (error) *error = "could not create the offscreen renderer";
      return false;
    }
  } else {
    std::string why;
    // Nothing to show a window on (SDL would only try drivers that print their own complaints first);
    // SDL_VIDEODRIVER still picks any driver by hand, a console one for instance.
    if (!std::getenv("SDL_VIDEODRIVER")) {
      // With both variables set the list becomes "wayland,x11", and SDL tries the drivers in that
      // order.
      std::string drivers;
      if (std::getenv("WAYLAND_DISPLAY")) drivers = "wayland";
      if (std::getenv("DISPLAY")) drivers += drivers.empty() ? "x11" : ",x11";
      if (drivers.empty()) {
        if (error) *error = "no display available (neither DISPLAY nor WAYLAND_DISPLAY is set); use --headless to run without one";
        return false;
      }
      SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());  // only the displays that are announced
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      if (error) *error = std::string("no display available (") + SDL_GetError() + "); use --headless to run without one";
      return false;
    }
    // Recorded before the checks below, so the destructor gives SDL video back even when Init
    // fails after this point.
    impl_->sdlVideo = true;
    // Without a display SDL falls back to drivers that draw nowhere: a window there runs unseen.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // This also turns down these two drivers when SDL_VIDEODRIVER names them.
    if (driver == "offscreen" || driver == "dummy") {
      if (error) *error = "no display available (SDL found only its '" + driver + "' video driver); use --headless to run without one";
      return false;
    }
    impl_->renderer = Renderer::CreateWindowed(opts.title, opts.width, opts.height, true, &why);
    if (!impl_->renderer) {
      if (error) *error = "no display available (" + why + "); use --headless to run without one";
      return false;
    }
  }
  // What the game asks of the screen (shape, portrait or not) is the frame it draws into.
  Device::SetScreen(impl_->renderer->Width(), impl_->renderer->Height(), Device::ScreenDpi());
  EngineOptions eo;
  eo.seed = opts.seed;
  impl_->engine = std::make_unique<Engine>(eo);
  InstallSystems();
  return true;
}

void Runtime::InstallSystems() {
  Engine& e = *impl_->engine;
  RenderSystem::Install(e, impl_->renderer.get())->drawing = opts_.drawing;
  // One mixer per runtime. Headless runs never open a device: they stay silent, yet every voice still
  // starts, moves and ends on the engine clock; their sounds are rendered only when first asked for.
  AudioMixerOptions ao;
  ao.openDevice = opts_.audio && !opts_.headless;
  AudioSystem* audio = AudioSystem::Install(e, std::make_shared<AudioMixer>(ao));
  audio->preloadBank = !opts_.headless;
  audio->renderMusic = !opts_.headless;  // music nobody hears is never rendered
  audio->effectsAtOnce = opts_.soundsAtOnce;
  InputSystem* input = InputSystem::Install(e);
  EventSystem::Install();
  NetSystem::Install(e);  // web request results reach the game once per frame
  Renderer* r = impl_->renderer.get();
  // The size is read at each event, so input follows a resized window. The hook keeps raw pointers
  // to the input system and renderer and must not be called after Shutdown.
  AddEventHook([input, r](const SDL_Event& ev) { input->OnSdlEvent(ev, r->Width(), r->Height()); });
}

Engine& Runtime::engine() { return *impl_->engine; }
Renderer* Runtime::renderer() { return impl_->renderer.get(); }

void Runtime::AddEventHook(EventHook hook) { impl_->hooks.push_back(std::move(hook)); }

bool Runtime::WriteScreenshot(const std::string& path) {
  if (!impl_->renderer) return false;
  bool ok = impl_->renderer->Screenshot(path);
  // A failure is logged by the renderer, with its reason.
  if (ok) Log::Info("[Runtime] screenshot written to " + path);
  return ok;
}

void Runtime::StepFrames(long n) {
  // Steps without polling events, presenting or looking at signals. The frames count in framesRun,
  // so they use up part of the opts_.frames limit of a later Run.
  for (long i = 0; i < n && !impl_->engine->QuitRequested(); ++i) {
    impl_->engine->Step(kHeadlessFrame);
    ++impl_->framesRun;
  }
}

void Runtime::Shutdown() {
  // Run and the destructor both come here, so a second call does nothing, nor does one after an
  // Init that built no engine. The flag is set before NotifyQuit so that a call from a quit
  // handler returns at once.
  if (impl_->shutDown || !impl_->engine) return;
  impl_->shutDown = true;
  impl_->engine->NotifyQuit();
  impl_->engine.reset();
}

int Runtime::Run() {
  Engine& eng = *impl_->engine;
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  const auto start = last;
  std::optional<FrameStats> stats;
  if (opts_.stats) stats.emplace();
  eng.timeSteps = opts_.stats;
  while (!eng.QuitRequested()) {
    if (SignalReceived()) {
      Log::Info("[Runtime] signal received, quitting");
      break;
    }
    // A negative limit means none; 0 runs no frame at all.
    if (opts_.frames >= 0 && impl_->framesRun >= opts_.frames) break;

    if (!opts_.headless) {
      SDL_Event ev;
      while (SDL_PollEvent(&ev)) {
        if (ev.type == SDL_QUIT) eng.RequestQuit();
        if (ev.type == SDL_WINDOWEVENT) {
          switch (ev.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN: eng.SetApplicationPaused(true); break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_MAXIMIZED: eng.SetApplicationPaused(false); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: Sharing::NotifyFocus(true); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: Sharing::NotifyFocus(false); break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
              Device::SetScreen(impl_->renderer->Width(), impl_->renderer->Height(), Device::ScreenDpi());
              break;
            default: break;
          }
        }
        if (ev.type == SDL_APP_WILLENTERBACKGROUND) eng.SetApplicationPaused(true);
        if (ev.type == SDL_APP_DIDENTERFOREGROUND) eng.SetApplicationPaused(false);
        // Hooks see each event after the runtime has handled it, including those that pause or
        // quit.
        for (auto& h : impl_->hooks) h(ev);
      }
      // A quit among the events ends the loop without stepping another frame.
      if (eng.QuitRequested()) break;
    }

    double dt = kHeadlessFrame;
    if (!opts_.headless) {
      auto now = Clock::now();
      dt = std::chrono::duration<double>(now - last).count();
      // Taken before the step, so the next dt covers this frame's work and its sleep. The
      // frame-rate cap below measures from the same moment.
      last = now;
    }
    const auto work0 = Clock::now();
    if (impl_->renderer) impl_->renderer->BeginFrame();
    eng.Step(dt);
    ++impl_->framesRun;
    const auto present0 = Clock::now();
    if (impl_->renderer) impl_->renderer->Present();
    if (stats) {
      const auto end = Clock::now();
      const Engine::StepTimes& st = eng.lastStepTimes();
      FrameSplit split;
      split.physics = st.physics;
      split.render = st.render;
      split.present = std::chrono::duration<double>(end - present0).count();
      const double frame = std::chrono::duration<double>(end - work0).count();
      // Update is what the other parts leave over: a 10 ms frame with 2 ms physics, 3 ms render
      // and 1 ms present gives 4 ms. The max stops rounding from making it negative.
      split.update = std::max(0.0, frame - split.physics - split.render - split.present);
      if (auto line = stats->Add(frame, split, std::chrono::duration<double>(end - start).count())) Log::Info(*line);
    }

    if (!opts_.headless && eng.targetFrameRate > 0) {
      // At 60 frames per second a frame has about 16.7 ms; if 10 ms are spent, the thread sleeps
      // about 6.7 ms. A rate of 0 or less means no cap.
      auto frame = std::chrono::duration<double>(1.0 / eng.targetFrameRate);
      auto spent = Clock::now() - last;
      if (spent < frame) std::this_thread::sleep_for(frame - spent);
    }
  }
  if (stats)
    if (auto line = stats->Flush(std::chrono::duration<double>(Clock::now() - start).count())) Log::Info(*line);
  int code = 0;
  // A failed screenshot turns the exit code into 1, but the shutdown below still runs. The engine
  // is gone after that, so Run works once per Init.
  if (!opts_.screenshot.empty() && !WriteScreenshot(opts_.screenshot)) code = 1;
  Shutdown();
  return code;
}

}  // namespace engine
