/*
 * Measures how alike two level layouts are and lists the pairs in a folder that reach a threshold.
 * A record's "dat" objects become a flat list of items, each with a kind, a position and a turn.
 * Two lists are then centred on their mean point and paired item by item, once as they stand and
 * once with the second mirrored left to right; the better score counts. Nothing is kept between
 * calls.
 */
#include "tools/leveltool/LevelLayout.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tools/leveltool/LevelTool.h"

namespace tools {

namespace {

using Json = nlohmann::json;

// Takes a JSON number or a string that starts with one; a missing key, another type or a
// non-finite string value gives `otherwise`.
float Number(const Json& j, const char* key, float otherwise = 0) {
  if (!j.is_object() || !j.contains(key)) return otherwise;
  const Json& v = j[key];
  if (v.is_number()) return v.get<float>();
  if (!v.is_string()) return otherwise;
  char* end = nullptr;
  const std::string& s = v.get_ref<const std::string&>();
  const float f = std::strtof(s.c_str(), &end);
  return end != s.c_str() && std::isfinite(f) ? f : otherwise;
}

// 3.2 becomes 3 and 3.3 becomes 3.5.
std::string Half(float v) {  // sizes to the half unit: a wall a little longer is the same wall
  std::ostringstream s;
  s << std::round(v * 2) / 2;
  return s.str();
}

bool LeftOut(const std::string& kind) {
  return kind.rfind("TowerFrame", 0) == 0 || kind == "CoinPile" || kind == "HandTutorial";
}

// An object that is left out returns before the recursion, so whatever is nested in its "mob" is
// dropped too.
void Add(const Json& o, float dx, float dy, std::vector<LayoutItem>& out) {
  if (!o.is_object() || !o.contains("obn") || !o["obn"].is_string()) return;
  std::string kind = o["obn"].get<std::string>();
  if (LeftOut(kind)) return;
  const Json empty = Json::object();
  const Json& pos = o.contains("pos") ? o["pos"] : empty;
  const float x = Number(pos, "x") + dx, y = Number(pos, "y") + dy;
  int turn = -1;
  if (kind == "Wall" && o.contains("bcd")) {
    const Json& siz = o["bcd"].is_object() && o["bcd"].contains("siz") ? o["bcd"]["siz"] : empty;
    // The size joins the kind, so walls of different rounded size can never match.
    kind += " " + Half(Number(siz, "x")) + "x" + Half(Number(siz, "y"));
  } else if (kind == "PullBar") {
    const int deg = int(std::lround(Number(o.contains("rot") ? o["rot"] : empty, "z")));
    // C++ keeps the sign in %, hence the second step: -90 becomes 270. That leaves -1 free to mean
    // "no direction".
    turn = ((deg % 360) + 360) % 360;
  }
  out.push_back({kind, x, y, turn});
  // What hangs on a rope lies where it hangs.
  if (o.contains("mob")) Add(o["mob"], 0, 0, out);
}

// Items about their centre, optionally mirrored.
std::vector<LayoutItem> Centred(const std::vector<LayoutItem>& items, bool mirrored) {
  float cx = 0, cy = 0;
  for (const auto& i : items) {
    cx += i.x;
    cy += i.y;
  }
  // An empty list has no mean; the guard avoids dividing by zero.
  if (!items.empty()) {
    cx /= float(items.size());
    cy /= float(items.size());
  }
  std::vector<LayoutItem> out = items;
  for (auto& i : out) {
    i.x = mirrored ? cx - i.x : i.x - cx;
    i.y -= cy;
    // 0 becomes 180 and 90 stays 90; starting from 540 keeps the difference positive for turns up
    // to 359.
    if (mirrored && i.turn >= 0) i.turn = (540 - i.turn) % 360;  // a pin pulled left is pulled right
  }
  return out;
}

// Greedy: each item of `a`, in order, takes the nearest unused item of `b` with the same kind and
// turn, no farther than kNear. `used` stops one item from being counted twice.
size_t Matched(const std::vector<LayoutItem>& a, const std::vector<LayoutItem>& b) {
  std::vector<bool> used(b.size(), false);
  size_t n = 0;
  for (const auto& p : a) {
    size_t best = b.size();
    float bestD = LayoutCompare::kNear;
    for (size_t j = 0; j < b.size(); ++j) {
      if (used[j] || b[j].kind != p.kind || b[j].turn != p.turn) continue;
      const float d = std::hypot(b[j].x - p.x, b[j].y - p.y);
      if (d <= bestD) {
        bestD = d;
        best = j;
      }
    }
    if (best < b.size()) {
      used[best] = true;
      ++n;
    }
  }
  return n;
}

}  // namespace

bool LayoutCompare::FromRecord(const std::string& recordText, LevelLayout& out, std::string& error) {
  // With exceptions off, malformed text yields a discarded value, which fails the object test
  // below.
  const Json j = Json::parse(recordText, nullptr, false);
  if (!j.is_object() || !j.contains("dat") || !j["dat"].is_array()) {
    error = "not a level record (no \"dat\" list)";
    return false;
  }
  out.items.clear();
  for (const Json& o : j["dat"]) Add(o, 0, 0, out.items);
  return true;
}

// Twice the matches over both item counts: 8 matches between 10 and 12 items give 16/22, about
// 0.73. Unmatched items on either side lower it.
double LayoutCompare::Likeness(const LevelLayout& a, const LevelLayout& b) {
  // Also keeps the division below from being 0/0.
  if (a.items.empty() && b.items.empty()) return 1;
  const auto ca = Centred(a.items, false);
  double best = 0;
  for (bool mirrored : {false, true}) {
    const size_t m = Matched(ca, Centred(b.items, mirrored));
    best = std::max(best, 2.0 * double(m) / double(a.items.size() + b.items.size()));
  }
  return best;
}

std::vector<AlikePair> LayoutCompare::AlikeLevels(const std::string& levelsDir, double threshold,
                                                 std::vector<std::string>* unreadable) {
  std::vector<LevelLayout> levels;
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  // With `ec` passed, a folder that cannot be opened gives an empty result rather than an
  // exception.
  for (const auto& e : std::filesystem::directory_iterator(levelsDir, ec)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("Lv_", 0) == 0 && e.path().extension() == ".json") files.push_back(e.path());
  }
  // Directory order is unspecified; sorting fixes which level of a pair comes first.
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    std::string record, error;
    LevelLayout l;
    l.level = f.stem().string();
    if (!in || !LevelTool::Unpack(s.str(), record, error) || !FromRecord(record, l, error)) {
      if (unreadable) unreadable->push_back(l.level);
      continue;
    }
    levels.push_back(std::move(l));
  }
  std::vector<AlikePair> out;
  for (size_t i = 0; i < levels.size(); ++i)
    for (size_t j = i + 1; j < levels.size(); ++j) {
      const double k = Likeness(levels[i], levels[j]);
      if (k >= threshold) out.push_back({levels[i].level, levels[j].level, k});
    }
  // Most alike first, ties by name, so the output is repeatable.
  std::sort(out.begin(), out.end(), [](const AlikePair& x, const AlikePair& y) {
    return x.likeness != y.likeness ? x.likeness > y.likeness : std::tie(x.a, x.b) < std::tie(y.a, y.b);
  });
  return out;
}

}  // namespace tools
