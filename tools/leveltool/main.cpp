// leveltool: unpack, pack and lint level assets (LevelsHardData/Lv_NNN.json).
//
//   leveltool unpack ASSET.json [-o RECORD.json]        the readable record
//   leveltool pack RECORD.json [-o ASSET.json] [--find TEXT]
//   leveltool lint FILE.json...                          records or assets; exit 1 on any error
//   leveltool stats [DIR]                                which kinds the levels use (DIR: LevelsHardData/)
//   leveltool alike [DIR] [--above X]                    pairs of levels with the same layout; exit 1 on any
//   --assets DIR                                         where templates are looked up (lint)
// A file may also be named as a shipped level: Lv_001 (or Lv_001.json) is LevelsHardData/Lv_001.json
// of the assets folder.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "tools/leveltool/LevelLayout.h"
#include "tools/leveltool/LevelTool.h"

namespace {

const char* kUsage =
    "Usage:\n"
    "  leveltool unpack ASSET.json [-o RECORD.json]   write the readable record (stdout by default)\n"
    "  leveltool pack RECORD.json [-o ASSET.json] [--find TEXT]\n"
    "                                                 write the asset: the compact record in pieces of 300\n"
    "  leveltool lint FILE.json...                    check records or assets; exit status 1 on errors\n"
    "  leveltool stats [DIR]                          kinds and the levels that use them (default: the\n"
    "                                                 assets folder's LevelsHardData/)\n"
    "  leveltool alike [DIR] [--above X]              pairs of levels whose layouts match (mirrored or\n"
    "                                                 shifted too) by X or more (default 0.8); exit 1 on any\n"
    "A FILE may be a level's name (Lv_001): that level in the assets folder.\n"
    "Options:\n"
    "  --assets DIR                                   the assets folder (templates for lint)\n";

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

// An empty path selects stdout, which is what main passes when -o was not given.
bool WriteOut(const std::string& path, const std::string& text) {
  if (path.empty()) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    return true;
  }
  std::ofstream out(path, std::ios::binary);
  out << text;
  return bool(out);
}

// A path as given, or a level's name ("Lv_001", "Lv_001.json") that is no file here: the asset of the
// assets folder.
std::string Locate(const std::string& arg) {
  std::error_code ec;
  if (std::filesystem::exists(arg, ec)) return arg;
  static const std::regex name(R"((Lv_[0-9]+)(\.json)?)");
  std::smatch m;
  if (!std::regex_match(arg, m, name)) return arg;
  return engine::Assets::Root() + "/LevelsHardData/" + m[1].str() + ".json";
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "leveltool: %s\n", message.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // The store's own messages (a template that cannot be read) are the lint's business, not noise.
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string command, output, find;
  std::vector<std::string> files;
  double above = tools::LayoutCompare::kSameAbove;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      return true;
    };
    if (a == "-h" || a == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "-o" || a == "--output") {
      if (!value(output)) return Fail(a + " needs a file");
    } else if (a == "--find") {
      if (!value(find)) return Fail("--find needs a text");
    } else if (a == "--assets") {
      std::string dir;
      if (!value(dir)) return Fail("--assets needs a folder");
      engine::Assets::SetRoot(dir);
    } else if (a == "--above") {
      std::string v;
      char* end = nullptr;
      if (!value(v) || (above = std::strtod(v.c_str(), &end), end == v.c_str() || *end) || !(above >= 0 && above <= 1))
        return Fail("--above needs a share from 0 to 1");
    } else if (a.rfind("--", 0) == 0) {
      return Fail("unknown option '" + a + "' (try --help)");
    } else if (command.empty()) {
      command = a;
    } else {
      files.push_back(a);
    }
  }
  if (command.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (command == "stats" || command == "alike") {
    // Both read a whole folder of levels (default: the assets' own).
    if (files.size() > 1) return Fail(command + " takes at most one folder");
    const std::string dir = files.empty() ? engine::Assets::Root() + "/LevelsHardData" : files[0];
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return Fail("no folder " + dir);
    std::vector<std::string> unreadable;
    bool found = false;
    if (command == "stats") {
      std::fputs(tools::LevelTool::FormatStats(tools::LevelTool::Stats(dir, &unreadable)).c_str(), stdout);
    } else {
      const auto pairs = tools::LayoutCompare::AlikeLevels(dir, above, &unreadable);
      for (const auto& p : pairs) std::printf("%s %s %.2f\n", p.a.c_str(), p.b.c_str(), p.likeness);
      found = !pairs.empty();
    }
    for (const std::string& level : unreadable) std::fprintf(stderr, "%s: cannot read the level\n", level.c_str());
    return unreadable.empty() && !found ? 0 : 1;
  }
  for (std::string& f : files) f = Locate(f);

  if (command == "unpack" || command == "pack") {
    if (files.size() != 1) return Fail(command + " takes one file");
    std::string text, result, error;
    if (!ReadFile(files[0], text)) return Fail("cannot read " + files[0]);
    const bool ok = command == "unpack" ? tools::LevelTool::Unpack(text, result, error)
                                        : tools::LevelTool::Pack(text, find, result, error);
    if (!ok) {
      std::fprintf(stderr, "%s: %s\n", files[0].c_str(), error.c_str());
      return 1;
    }
    if (!WriteOut(output, result)) return Fail("cannot write " + output);
    return 0;
  }

  if (command == "lint") {
    if (files.empty()) return Fail("lint takes one or more files");
    size_t errors = 0;
    for (const std::string& f : files) {
      std::string text;
      if (!ReadFile(f, text)) {
        std::fprintf(stderr, "%s: error: cannot read the file\n", f.c_str());
        ++errors;
        continue;
      }
      auto messages = tools::LevelTool::Lint(text);
      for (const auto& m : messages) std::fprintf(stderr, "%s\n", tools::LevelTool::Format(f, m).c_str());
      errors += tools::LevelTool::ErrorCount(messages);
    }
    if (errors) {
      std::fprintf(stderr, "%zu error%s\n", errors, errors == 1 ? "" : "s");
      return 1;
    }
    return 0;
  }
  return Fail("unknown command '" + command + "' (unpack, pack, lint, stats or alike)");
}
