/*
 * Runs the level solver as a child process on a temporary copy of the assets folder and turns what
 * it leaves behind into an Outcome. Start fills the folder and launches the child, Poll reads the
 * child's output and curve file once it has ended, and Cancel or the destructor stops it early. A
 * non-empty scratch_ marks a run whose result has not been collected.
 */
#include "game/editor/EditorSolve.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/platform/Settings.h"
#include "game/core/Logs.h"
#include "game/editor/LevelWriter.h"

namespace game {

namespace fs = std::filesystem;

EditorSolve::~EditorSolve() {
  // The child is stopped first, so that it is not still working in the folder that goes next.
  child_.Kill();
  RemoveScratch();
}

std::string EditorSolve::SolverPath() {
  const std::string set = engine::Settings::GetString("editor.solver", "");
  if (!set.empty()) return set;
  // The build tree: app/pintower beside tools/levelsolver/levelsolver.
  std::error_code ec;
  // Located from the running binary, not the working directory: for /b/app/pintower the candidates
  // are /b/tools/levelsolver/levelsolver, then /b/app/levelsolver.
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return "levelsolver";
  for (const fs::path& p : {self.parent_path().parent_path() / "tools" / "levelsolver" / "levelsolver",
                            self.parent_path() / "levelsolver"})
    if (fs::is_regular_file(p, ec)) return p.string();
  return (self.parent_path() / "levelsolver").string();
}

bool EditorSolve::Start(const std::string& recordText, int number, std::string* error) {
  auto fail = [&](const std::string& why) {
    RemoveScratch();
    if (error) *error = why;
    return false;
  };
  if (child_.Running()) return fail("a solve is running");
  // A run that ended without being polled still has its folder; it goes before scratch_ takes a
  // new path.
  RemoveScratch();
  // With exceptions off, malformed text gives a discarded value, which fails the object check just
  // as an array would.
  const nlohmann::ordered_json record = nlohmann::ordered_json::parse(recordText, nullptr, false);
  if (!record.is_object()) return fail("the level is not a record");
  std::string pattern = (fs::temp_directory_path() / "pt-editor-solve-XXXXXX").string();
  // mkdtemp writes the real name over the X's, so the buffer must be writable and holds the path
  // afterwards.
  if (!mkdtemp(pattern.data())) return fail("cannot make a scratch folder");
  scratch_ = pattern;
  // Every folder of the assets but the levels is linked; the levels folder holds this level only.
  std::error_code ec;
  const fs::path root = engine::Assets::Root();
  for (const auto& e : fs::directory_iterator(root, ec)) {
    if (e.path().filename() == "LevelsHardData") continue;
    // The target is made absolute because a relative one would be resolved from the scratch
    // folder.
    fs::create_symlink(fs::absolute(e.path()), fs::path(scratch_) / e.path().filename(), ec);
    if (ec) return fail("cannot link " + e.path().string() + ": " + ec.message());
  }
  // The game counts its levels up to the first missing one: the shipped levels are linked, and the
  // edit takes its own number (a new level comes after the last).
  const fs::path levels = fs::path(scratch_) / "LevelsHardData";
  fs::create_directories(levels, ec);
  int shipped = 0;
  for (;; ++shipped) {
    char file[32];
    std::snprintf(file, sizeof file, "Lv_%03d.json", shipped + 1);
    const fs::path real = root / "LevelsHardData" / file;
    if (!fs::is_regular_file(real, ec)) break;
    fs::create_symlink(fs::absolute(real), levels / file, ec);
    if (ec) return fail("cannot link " + real.string() + ": " + ec.message());
  }
  // With 12 levels shipped, 5 stays 5, while 0 or 40 becomes 13, so the numbering keeps no gap.
  const int n = number >= 1 && number <= shipped ? number : shipped + 1;
  char name[32];
  std::snprintf(name, sizeof name, "Lv_%03d", n);
  level_ = name;
  // The link goes before the edit is written: a plain write through it would land in the shipped
  // level.
  fs::remove(levels / (level_ + ".json"), ec);
  std::string why;
  if (!LevelWriter::SaveFile((fs::path(scratch_) / "LevelsHardData" / (level_ + ".json")).string(),
                             LevelWriter::AssetText(record, ""), why))
    return fail(why);
  // hardware_concurrency may answer 0, hence the floor of 1; 16 threads give 4 jobs.
  const unsigned jobs = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
  const std::vector<std::string> args = {"--assets", scratch_, "--jobs", std::to_string(jobs), "--curve",
                                         (fs::path(scratch_) / "curve.txt").string(), std::to_string(n)};
  if (!child_.Start(SolverPath(), args, &why)) return fail(why);
  Logs::Log("[LevelEditor] solving " + level_);
  return true;
}

bool EditorSolve::Poll(Outcome& out) {
  int code = 0;
  std::string stdoutText, stderrText;
  // The empty scratch_ after a read is what makes a second Poll answer false.
  if (scratch_.empty() || !child_.Finished(&code, &stdoutText, &stderrText)) return false;
  out = {};
  out.line = ReportLine(stdoutText, level_);
  // The report line decides whether the solver did its work; the exit status only tells winnable
  // from not.
  out.ok = !out.line.empty();
  out.winnable = out.ok && code == 0;
  std::ifstream curve(fs::path(scratch_) / "curve.txt");
  std::stringstream curveText;
  curveText << curve.rdbuf();
  out.randomWin = CurveWinShare(curveText.str(), level_);
  if (!out.ok) {
    std::string first = stderrText.substr(0, stderrText.find('\n'));
    out.error = first.empty() ? "the solver ended with status " + std::to_string(code) : first;
  }
  RemoveScratch();
  return true;
}

void EditorSolve::Cancel() {
  child_.Kill();
  RemoveScratch();
}

void EditorSolve::RemoveScratch() {
  if (scratch_.empty()) return;
  // The links go, never what they point at.
  std::error_code ec;
  fs::remove_all(scratch_, ec);
  scratch_.clear();
}

// The ": " is part of the match, so "Lv_01" does not pick up the line of "Lv_012".
std::string EditorSolve::ReportLine(const std::string& out, const std::string& level) {
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(level + ": ", 0) == 0) return line;
  return "";
}

double EditorSolve::CurveWinShare(const std::string& curve, const std::string& level) {
  // "Lv_011 58c2e77cbfdb5e06 0.500 0.500 0.000 exact": level, record hash, win, loss, undecided, how.
  std::istringstream in(curve);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string name, hash;
    double win = 0;
    // The hash is read only to reach the win field. Lines that do not parse or lie outside 0..1
    // are passed over, and a level not found counts as 0.
    if (fields >> name >> hash >> win && name == level && win >= 0 && win <= 1) return win;
  }
  return 0;
}

}  // namespace game
