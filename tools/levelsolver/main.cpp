// levelsolver: plays levels headless and reports which action orders win, lose or stay undecided.
//
//   levelsolver [LEVEL...]      levels by number (5), name (Lv_005) or range (21-35); none: every
//                               shipped level
//   --assets DIR                the assets folder, as the game takes it
//   --first                     stop a level at its first win once a loss is known (or the other way)
//   --max-orders N              orders played per level before it is reported "truncated" (500)
//   --verbose                   every order played, with its wall time and the pintower arguments
//                               that replay it, on stderr
//   --gap S                     no settling: each action is followed by exactly S game seconds (a
//                               timing-free winning order still wins)
//   --seed N                    the game's random seed (7)
//   --jobs N                    orders played in N processes at once (default: the machine's cores);
//                               the output is the same for any N
//   --certify                   search each level for a win that holds under seeds 1..5, 0.5 s apart and
//                               (timed hazards) half a cycle later, and a loss; write its certificate
//   --check                     replay every certificate instead of searching
//   --curve FILE                how a player acting at random fares on each level (win, loss and
//                               undecided shares, exact or sampled) into FILE, a chart beside it (.svg)
//   --proofs DIR                the certificates' folder (default: LevelsProof beside LevelsHardData)
// A level with clock-driven hazards (a breathing dragon head, a patrolling arrow trap, a travelling portal
// end) replays each win with its actions half the longest cycle later ("wait pin0 ..." in --verbose) and
// needs a win that holds at both offsets: "win pin0 (2.6 s) (both offsets)", else "(one offset only)"
// and unsolved.
// Exit status 0 when every level given has a winning order (--certify: was certified; --check: its
// certificate holds), 1 when one has none, 2 on bad arguments.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "tools/levelsolver/Certificate.h"
#include "tools/levelsolver/LevelDriver.h"
#include "tools/levelsolver/OrderSearch.h"
#include "tools/levelsolver/ParallelSolve.h"
#include "tools/levelsolver/RandomPlayer.h"

namespace {

const char* kUsage =
    "Usage: levelsolver [options] [LEVEL...]\n"
    "  LEVEL                 a level number (5), name (Lv_005) or range (21-35); none: every\n"
    "                        shipped level\n"
    "Options:\n"
    "  --assets DIR          the assets folder\n"
    "  --first               stop a level at its first win and first loss\n"
    "  --max-orders N        orders per level before it is truncated (default 500)\n"
    "  --verbose             every order played, on stderr, with the pintower --tap/--swipe\n"
    "                        arguments that replay it\n"
    "  --gap S               no settling: S game seconds after every action\n"
    "  --seed N              the game's random seed (default 7)\n"
    "  --jobs N              orders played in N processes at once (default: the machine's cores)\n"
    "  --certify             find each level's certified win and a loss; write its certificate\n"
    "  --check               replay each level's certificate (its record's hash, win and loss)\n"
    "  --proofs DIR          the certificates' folder (default: ASSETS/LevelsProof)\n"
    "  --curve FILE          a random player's win, loss and undecided shares per level into FILE,\n"
    "                        with an SVG chart beside it\n";

int Fail(const std::string& message) {
  std::fprintf(stderr, "levelsolver: %s\n", message.c_str());
  return 2;
}

std::string LevelName(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "Lv_%03d", n);
  return buf;
}

std::string LevelFile(int n) {
  return (std::filesystem::path(engine::Assets::Root()) / "LevelsHardData" / (LevelName(n) + ".json")).string();
}

// 5, 005 or Lv_005 (with or without .json); 0 when it is none of these.
int ParseLevel(const std::string& text) {
  static const std::regex form(R"((?:Lv_)?0*(\d{1,6})(?:\.json)?)");
  std::smatch m;
  if (!std::regex_match(text, m, form)) return 0;
  return std::atoi(m[1].str().c_str());
}

std::vector<int> ShippedLevels() {
  std::vector<int> out;
  std::error_code ec;
  const auto dir = std::filesystem::path(engine::Assets::Root()) / "LevelsHardData";
  static const std::regex form(R"(Lv_(\d+)\.json)");
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    std::smatch m;
    const std::string name = entry.path().filename().string();
    if (std::regex_match(name, m, form)) out.push_back(std::atoi(m[1].str().c_str()));
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::string ProofFile(const std::string& proofs, int n) {
  return (std::filesystem::path(proofs) / (LevelName(n) + ".json")).string();
}

const char* Ended(tools::Outcome o) {
  return o == tools::Outcome::Win ? "wins" : o == tools::Outcome::Lose ? "loses" : "stays undecided";
}

// How a certifying replay differs from the plain order: "with seed 3", "0.5 s apart, half a cycle later".
std::string Variant(const std::vector<tools::SolverAction>& order) {
  std::string out;
  for (const tools::SolverAction& a : order) {
    if (a.IsTool()) break;
    if (!out.empty()) out += ", ";
    char buf[48];
    if (a.kind == tools::SolverAction::Kind::Seed) std::snprintf(buf, sizeof buf, "with seed %d", a.index);
    else if (a.kind == tools::SolverAction::Kind::Gap) std::snprintf(buf, sizeof buf, "%g s apart", a.index / 1000.0);
    else std::snprintf(buf, sizeof buf, "half a cycle later");
    out += buf;
  }
  return out.empty() ? "settled" : out;
}

// The verdict on a replayed certificate: "" when it holds.
std::string CheckVerdict(const tools::Certificate& cert, const tools::LevelReport& report) {
  if (!report.error.empty()) return report.error;
  for (const tools::OrderResult& played : report.replayed) {
    const bool isLoss = played.order.empty() || played.order.front().IsTool();
    if (isLoss && cert.hasLose && played.order == cert.lose) {
      if (played.outcome != tools::Outcome::Lose)
        return "the stored loss " + tools::OrderName(cert.lose) + " does not lose (it " + Ended(played.outcome) + ")";
      continue;
    }
    if (played.outcome != tools::Outcome::Win) {
      char at[32];
      std::snprintf(at, sizeof at, "%.1f s", played.seconds);
      return "the stored win " + tools::OrderName(cert.win) + " does not win " + Variant(played.order) + " (it " +
             Ended(played.outcome) + (played.outcome == tools::Outcome::Undecided ? "" : std::string(" at ") + at) + ")";
    }
  }
  return "";
}

constexpr size_t kCurveSamples = 400;

// The measurement file: one line per level, and the chart of the win shares beside it (FILE.svg).
bool WriteCurve(const std::string& file, const std::vector<tools::LevelToSolve>& levels,
                const std::vector<tools::LevelReport>& reports, const std::vector<std::string>& hashes,
                const std::vector<tools::RandomShares>& shares, std::string& why) {
  std::string text =
      "# A player acting at random: each step uniform among the available actions, until the level decides.\n"
      "# level record win loss undecided how (exact, or sampled N walks when the search was truncated)\n";
  std::string points, lossPoints, dots;
  const size_t n = levels.size();
  auto x = [&](size_t i) { return 60.0 + (n > 1 ? 700.0 * double(i) / double(n - 1) : 350.0); };
  auto y = [](double share) { return 340.0 - 300.0 * share; };
  for (size_t i = 0; i < n; ++i) {
    char line[256];
    if (!reports[i].error.empty()) {
      std::snprintf(line, sizeof line, "%s %s - - - error: %s\n", levels[i].name.c_str(),
                    hashes[i].empty() ? "-" : hashes[i].c_str(), reports[i].error.c_str());
      text += line;
      continue;
    }
    const tools::RandomShares& s = shares[i];
    char how[48];
    if (s.samples) std::snprintf(how, sizeof how, "sampled %zu", s.samples);
    else std::snprintf(how, sizeof how, "exact");
    std::snprintf(line, sizeof line, "%s %s %.3f %.3f %.3f %s\n", levels[i].name.c_str(), hashes[i].c_str(), s.win,
                  s.loss, s.undecided, how);
    text += line;
    char pt[64];
    std::snprintf(pt, sizeof pt, "%.1f,%.1f ", x(i), y(s.win));
    points += pt;
    std::snprintf(pt, sizeof pt, "%.1f,%.1f ", x(i), y(s.loss));
    lossPoints += pt;
    char dot[160];
    std::snprintf(dot, sizeof dot, "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"2.5\" fill=\"#2a7\"><title>%s %.0f%%</title></circle>\n",
                  x(i), y(s.win), levels[i].name.c_str(), 100 * s.win);
    dots += dot;
  }
  if (!tools::WriteFileWhole(file, text, why)) return false;
  std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"400\" viewBox=\"0 0 800 400\">\n"
      "<rect width=\"800\" height=\"400\" fill=\"#fff\"/>\n"
      "<g stroke=\"#ccc\" stroke-width=\"1\">";
  for (int pct = 0; pct <= 100; pct += 20) {
    char g[200];
    std::snprintf(g, sizeof g, "<line x1=\"60\" y1=\"%.1f\" x2=\"760\" y2=\"%.1f\"/>", y(pct / 100.0), y(pct / 100.0));
    svg += g;
  }
  svg += "</g>\n<g font-family=\"sans-serif\" font-size=\"11\" fill=\"#333\">";
  for (int pct = 0; pct <= 100; pct += 20) {
    char g[128];
    std::snprintf(g, sizeof g, "<text x=\"52\" y=\"%.1f\" text-anchor=\"end\">%d%%</text>", y(pct / 100.0) + 4, pct);
    svg += g;
  }
  if (n > 0) {
    char g[256];
    std::snprintf(g, sizeof g, "<text x=\"60\" y=\"360\">%s</text><text x=\"760\" y=\"360\" text-anchor=\"end\">%s</text>",
                  levels.front().name.c_str(), levels.back().name.c_str());
    svg += g;
  }
  svg += "<text x=\"400\" y=\"24\" text-anchor=\"middle\">a random player: wins (green), losses (red, dashed)</text></g>\n";
  svg += "<polyline fill=\"none\" stroke=\"#c33\" stroke-width=\"1.5\" stroke-dasharray=\"4 3\" points=\"" + lossPoints + "\"/>\n";
  svg += "<polyline fill=\"none\" stroke=\"#2a7\" stroke-width=\"2\" points=\"" + points + "\"/>\n" + dots + "</svg>\n";
  const std::filesystem::path chart = std::filesystem::path(file).replace_extension(".svg");
  if (chart == std::filesystem::path(file)) {
    why = "the curve file cannot be its own chart: give FILE another extension than .svg";
    return false;
  }
  return tools::WriteFileWhole(chart.string(), svg, why);
}

// "  Lv_005 pin0 pin1: win at 2.7 s game, 0.05 s wall, 0 next; replay: pintower --level 5 --seed 7 --tap ... --tap ...":
// the replay gives each move's argument, in the order's order.
std::string PlayedLine(const std::string& name, const std::string& replay,
                       const std::vector<tools::SolverAction>& order, const tools::PlayResult& r, double wall) {
  const char* what = r.outcome == tools::Outcome::Win ? "win" : r.outcome == tools::Outcome::Lose ? "lose" : "undecided";
  char buf[512];
  std::snprintf(buf, sizeof buf, "  %s %s: %s at %.1f s game, %.2f s wall, %zu next", name.c_str(),
                tools::OrderName(order).c_str(), r.ok ? what : r.error.c_str(), r.seconds, wall, r.available.size());
  std::string line = buf;
  bool any = false;
  for (const std::string& input : r.inputs) {
    if (input.empty()) continue;
    if (!any) line += "; replay: " + replay;
    line += " " + input;
    any = true;
  }
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  std::vector<std::string> args(argv + 1, argv + argc);
  tools::SearchOptions search;
  tools::DriverOptions driver;
  bool verbose = false;
  bool certify = false, check = false;
  std::string curve;
  std::string proofs;
  int jobs = tools::AvailableCores();
  std::vector<std::string> levelArgs;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "-h" || a == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "--assets") {
      if (i + 1 >= args.size()) return Fail("--assets needs a folder");
      driver.assetsDir = args[++i];
      engine::Assets::SetRoot(driver.assetsDir);
    } else if (a == "--certify") {
      certify = true;
    } else if (a == "--curve") {
      if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1][0] == '-') return Fail("--curve needs a file");
      curve = args[++i];
    } else if (a == "--check") {
      check = true;
    } else if (a == "--proofs") {
      if (i + 1 >= args.size()) return Fail("--proofs needs a folder");
      proofs = args[++i];
    } else if (a == "--first") {
      search.first = true;
    } else if (a == "--verbose") {
      verbose = true;
    } else if (a == "--jobs") {
      char* end = nullptr;
      const long n = i + 1 < args.size() ? std::strtol(args[i + 1].c_str(), &end, 10) : 0;
      if (n <= 0 || n > 1024 || !end || *end) return Fail("--jobs needs a number from 1 to 1024");
      jobs = int(n);
      ++i;
    } else if (a == "--gap") {
      char* end = nullptr;
      const double s = i + 1 < args.size() ? std::strtod(args[i + 1].c_str(), &end) : 0;
      if (!(s > 0 && s <= 60) || !end || *end) return Fail("--gap needs seconds above 0, at most 60");
      driver.actionGap = s;
      ++i;
    } else if (a == "--seed") {
      char* end = nullptr;
      const unsigned long long n = i + 1 < args.size() ? std::strtoull(args[i + 1].c_str(), &end, 10) : 0;
      if (i + 1 >= args.size() || !end || *end || args[i + 1][0] == '-') return Fail("--seed needs a number");
      driver.seed = uint64_t(n);
      ++i;
    } else if (a == "--max-orders") {
      char* end = nullptr;
      const long n = i + 1 < args.size() ? std::strtol(args[i + 1].c_str(), &end, 10) : 0;
      if (n <= 0 || !end || *end) return Fail("--max-orders needs a positive number");
      search.maxOrders = size_t(n);
      ++i;
    } else if (a.rfind("--", 0) == 0) {
      return Fail("unknown option '" + a + "' (try --help)");
    } else {
      levelArgs.push_back(a);
    }
  }
  if (int(certify) + int(check) + int(!curve.empty()) > 1)
    return Fail("--certify, --check and --curve do not go together");
  if (!curve.empty() && search.first) return Fail("--curve needs every order: not with --first");
  if (verbose) engine::Log::SetConsoleLevel(engine::LogLevel::Warning);

  std::error_code ec;
  if (!std::filesystem::is_directory(engine::Assets::Root(), ec))
    return Fail("assets folder not found: " + engine::Assets::Root());

  std::vector<int> levels;
  for (const std::string& a : levelArgs) {
    // A range: 21-35.
    const size_t dash = a.find('-');
    if (dash != std::string::npos && dash > 0) {
      const int from = ParseLevel(a.substr(0, dash)), to = ParseLevel(a.substr(dash + 1));
      if (from <= 0 || to < from || to - from > 100000)
        return Fail("'" + a + "' is not a range of levels (FIRST-LAST, FIRST no more than LAST)");
      for (int n = from; n <= to; ++n) levels.push_back(n);
      continue;
    }
    const int n = ParseLevel(a);
    if (n <= 0) return Fail("'" + a + "' is not a level (a number or Lv_NNN)");
    levels.push_back(n);
  }
  if (levelArgs.empty()) levels = ShippedLevels();
  if (levels.empty()) return Fail("no levels in " + engine::Assets::Root() + "/LevelsHardData");

  if (proofs.empty()) proofs = (std::filesystem::path(engine::Assets::Root()) / "LevelsProof").string();
  // The certificate's search is the --first one, with wins that must hold in every certifying replay.
  if (certify) {
    search.first = true;
    search.certify = true;
  }

  std::vector<tools::LevelToSolve> toSolve;
  std::vector<std::string> hashes(levels.size());
  std::vector<tools::Certificate> certs(levels.size());
  for (size_t i = 0; i < levels.size(); ++i) {
    const int n = levels[i];
    tools::LevelToSolve l;
    l.name = LevelName(n);
    std::string asset, why;
    // The manager would quietly play the last level instead.
    if (!std::filesystem::is_regular_file(LevelFile(n), ec) || !tools::ReadFileWhole(LevelFile(n), asset))
      l.error = "no such level asset";
    else if ((certify || check || !curve.empty()) && !tools::RecordHash(asset, hashes[i], why))
      l.error = why;
    if (check && l.error.empty()) {
      const std::string again = "; run levelsolver --certify " + std::to_string(n);
      const std::string file = ProofFile(proofs, n);
      std::string text;
      tools::Certificate& cert = certs[i];
      if (!std::filesystem::is_regular_file(file, ec) || !tools::ReadFileWhole(file, text))
        l.error = "no certificate (" + file + ")" + again;
      else if (!tools::ParseCertificate(text, cert, why))
        l.error = "the certificate is malformed: " + why + again;
      else if (cert.level != l.name)
        l.error = "the certificate is malformed: it is " + cert.level + "'s" + again;
      else if (cert.record != hashes[i])
        l.error = "the record changed since its certificate" + again;
      else if (n >= 3 && !cert.hasLose)
        l.error = "the certificate has no losing order" + again;
      if (l.error.empty()) {
        l.replay = tools::CertifyingReplays(cert.win, false);
        if (cert.hasLose) l.replay.push_back(cert.lose);
        for (auto& order : tools::CertifyingReplays(cert.win, true))
          if (std::find(l.replay.begin(), l.replay.end(), order) == l.replay.end()) l.timedReplay.push_back(order);
      }
    }
    toSolve.push_back(std::move(l));
  }
  size_t failing = 0;
  // The line of a level's certificate, once its search or replay is done; true when it holds.
  auto certificateLine = [&](size_t i, const tools::LevelReport& report) {
    const std::string& name = toSolve[i].name;
    if (check) {
      const std::string verdict = CheckVerdict(certs[i], report);
      if (verdict.empty())
        std::printf("%s: ok (win %s, lose %s)\n", name.c_str(), tools::OrderName(certs[i].win).c_str(),
                    certs[i].hasLose ? tools::OrderName(certs[i].lose).c_str() : "-");
      else
        std::printf("%s: %s\n", name.c_str(), verdict.c_str());
      return verdict.empty();
    }
    std::printf("%s\n", tools::OrderSearch::FormatLevel(report).c_str());
    const tools::OrderResult* win = report.ShippingWin();
    std::string why;
    if (!report.error.empty()) why = "the level could not be played";
    else if (!win) why = "no win holds in every replay";
    else if (levels[i] >= 3 && report.losses.empty()) why = "no losing order";
    if (why.empty()) {
      tools::Certificate cert;
      cert.level = name;
      cert.record = hashes[i];
      cert.win = win->order;
      cert.hasLose = !report.losses.empty();
      if (cert.hasLose) cert.lose = report.losses.front().order;
      tools::WriteFileWhole(ProofFile(proofs, levels[i]), tools::FormatCertificate(cert), why);
    }
    if (!why.empty()) std::printf("%s: not certified: %s\n", name.c_str(), why.c_str());
    return why.empty();
  };
  // Verbose lines of a level come out with the level (stderr in the same order for any --jobs): those
  // of the level being reported now at once, those of later levels once it is their turn.
  std::vector<std::string> waitingLines(levels.size());
  size_t current = 0;
  tools::ParallelSolveHooks hooks;
  hooks.simulator = [&](size_t i) -> std::unique_ptr<tools::LevelSimulator> {
    return std::make_unique<tools::LevelDriver>(levels[i], driver);
  };
  std::vector<tools::RandomPlayer> players(curve.empty() ? 0 : levels.size());
  std::vector<tools::RandomShares> shares(players.size());
  if (verbose || !curve.empty())
    hooks.played = [&](size_t i, const std::vector<tools::SolverAction>& order, const tools::PlayResult& r, double wall) {
      if (!players.empty()) players[i].Add(order, r);
      if (!verbose) return;
      // The same game as the driver's: its level, seed and assets.
      uint64_t seed = driver.seed;
      for (const tools::SolverAction& a : order)
        if (a.kind == tools::SolverAction::Kind::Seed) seed = uint64_t(a.index);
      std::string replay = "pintower --level " + std::to_string(levels[i]) + " --seed " + std::to_string(seed);
      if (!driver.assetsDir.empty()) replay += " --assets '" + driver.assetsDir + "'";
      const std::string line = PlayedLine(toSolve[i].name, replay, order, r, wall) + "\n";
      if (i == current)
        std::fputs(line.c_str(), stderr);
      else
        waitingLines[i] += line;
    };
  hooks.done = [&](size_t i, const tools::LevelReport& report) {
    if (!curve.empty() && report.error.empty()) {
      if (!players[i].Exact(shares[i])) {
        // Truncated: random walks, each played here where the search did not go.
        tools::LevelDriver sampler(levels[i], driver);
        shares[i] = players[i].Sample(kCurveSamples, uint64_t(levels[i]),
                                      [&](const std::vector<tools::SolverAction>& o) { return sampler.Play(o); });
      }
    }
    if (certify || check)
      failing += !certificateLine(i, report);
    else
      std::printf("%s\n", tools::OrderSearch::FormatLevel(report).c_str());
    std::fflush(stdout);
    current = i + 1;
    if (current < waitingLines.size()) {
      std::fputs(waitingLines[current].c_str(), stderr);
      waitingLines[current].clear();
    }
  };
  const std::vector<tools::LevelReport> reports = tools::SolveLevels(toSolve, search, jobs, hooks);
  if (!curve.empty()) {
    std::string why;
    if (!WriteCurve(curve, toSolve, reports, hashes, shares, why)) {
      std::fprintf(stderr, "levelsolver: %s\n", why.c_str());
      return 1;
    }
  }
  if (certify || check) {
    std::printf("certificates %s %zu: %s %zu, failing %zu (in %s)\n", check ? "checked" : "sought", reports.size(),
                check ? "valid" : "written", reports.size() - failing, failing, proofs.c_str());
    return failing == 0 ? 0 : 1;
  }
  std::printf("%s\n", tools::OrderSearch::FormatSummary(reports).c_str());
  return tools::OrderSearch::ExitCode(reports);
}
