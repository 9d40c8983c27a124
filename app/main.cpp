// pintower: the game in a window, or headless with a fixed clock (--help lists the flags).
#include <cstdio>
#include <string>

#include "CommandLine.h"
#include "engine/runtime/Runtime.h"
#include "game/app/GameApp.h"

int main(int argc, char** argv) {
  app::CommandLine cl;
  std::string error;
  if (!app::ParseCommandLine(argc, argv, cl, error)) {
    std::fprintf(stderr, "pintower: %s\n", error.c_str());
    return 2;
  }
  if (cl.help) {
    std::fputs(app::HelpText().c_str(), stdout);
    return 0;
  }

  engine::RuntimeOptions opts;
  opts.headless = cl.headless;
  opts.frames = cl.frames;
  opts.screenshot = cl.screenshot;
  opts.seed = cl.seedGiven ? cl.seed : 0;
  opts.width = cl.width;
  opts.height = cl.height;
  opts.stats = cl.stats;

  engine::Runtime::InstallSignalHandlers();
  engine::Runtime runtime;
  if (!runtime.Init(opts, &error)) {
    std::fprintf(stderr, "pintower: %s\n", error.c_str());
    return 1;
  }

  game::GameOptions go;
  go.dataDir = cl.dataDir;
  go.assetsDir = cl.assets;
  go.startScene = cl.scene;
  go.deepLinks = cl.deepLinks;
  go.level = cl.level;
  for (const app::PointerAction& a : cl.pointer)
    go.pointerActions.push_back({{a.x1, a.y1}, {a.x2, a.y2}, a.at, a.swipe});
  if (!game::GameApp::Start(runtime, go, &error)) {
    std::fprintf(stderr, "pintower: %s\n", error.c_str());
    return 1;
  }
  return runtime.Run();
}
