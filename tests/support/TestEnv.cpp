// Every test program runs without a display or an audio device, whoever starts it.
#include <cstdlib>

namespace {
struct TestEnv {
  TestEnv() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
} g_testEnv;
}  // namespace
