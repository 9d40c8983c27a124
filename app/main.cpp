// pintower: the game in a window, or headless with a fixed clock (--help lists the flags).
#include <cstdio>
#include <string>

#include "CommandLine.h"
#include "engine/core/Assets.h"
#include "engine/platform/Preferences.h"
#include "engine/runtime/Runtime.h"
#include "game/app/GameApp.h"
#include "game/editor/LevelEditor.h"
#include "tools/leveltool/LevelTool.h"

namespace {
int Fail(const std::string& error, int code = 1) {
  std::fprintf(stderr, "pintower: %s\n", error.c_str());
  return code;
}
}  // namespace

int main(int argc, char** argv) {
  app::CommandLine cl;
  std::string error;
  if (!app::ParseCommandLine(argc, argv, cl, error)) return Fail(error, 2);
  if (cl.help) {
    std::fputs(app::HelpText().c_str(), stdout);
    return 0;
  }
  // Refused before a window opens: what the command line names must exist.
  const std::string assets = cl.assets.empty() ? engine::Assets::Root() : cl.assets;
  if (!app::CheckAssets(assets, error)) return Fail(error);
  if (cl.level > 0 && !app::CheckLevel(cl, app::ShippedLevels(assets), error)) return Fail(error, 2);
  if (!cl.screenshot.empty() && !app::CheckScreenshot(cl.screenshot, error)) return Fail(error);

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
  if (!runtime.Init(opts, &error)) return Fail(error);

  game::GameOptions go;
  go.dataDir = cl.dataDir;
  go.assetsDir = cl.assets;
  go.startScene = cl.scene;
  go.deepLinks = cl.deepLinks;
  go.level = cl.level;
  go.editor = cl.editor;
  go.editorToAssets = cl.editorToAssets;
  // The editor lints before it saves, as the level tool does.
  if (cl.editor >= 0)
    game::LevelEditor::SetLinter([](const std::string& record) {
      std::vector<std::string> errors;
      for (const tools::LintMessage& m : tools::LevelTool::Lint(record))
        if (m.error) errors.push_back((m.where.empty() ? "" : m.where + ": ") + m.text);
      return errors;
    });
  for (const app::PointerAction& a : cl.pointer)
    go.pointerActions.push_back({{a.x1, a.y1}, {a.x2, a.y2}, a.at, a.swipe});
  if (!game::GameApp::Start(runtime, go, &error)) return Fail(error);
  int code = runtime.Run();
  // Progress the store refused is lost: a script or the player must hear of it.
  if (int failed = engine::Preferences::Main().FailedWrites())
    return Fail("progress not saved: the preference database in " + game::GameApp::DataDir() + " refused " +
                std::to_string(failed) + (failed == 1 ? " write" : " writes"));
  return code;
}
