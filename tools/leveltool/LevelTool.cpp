/*
 * Turns level assets into readable records and back, checks records for mistakes, and counts which
 * object kinds the levels place. Text enters through ParseJson, whose depth cap bounds the
 * recursive walks over records. Lint unwraps an asset if it gets one and hands the record to a
 * Linter, which checks each object against its template, then its keys, and last the pins against
 * the stone of the whole level. Stats reads levels through Unpack, so a level it counts has passed
 * the same asset checks. No state outlives a call here: results and reasons go back through return
 * values and out parameters.
 */
#include "tools/leveltool/LevelTool.h"

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/resources/Resources.h"
#include "game/data/LevelHardData.h"
#include "game/level/JsonDefined.h"
#include "game/level/LevelData.h"
#include "game/level/PullBar.h"
#include "game/liquids/LiquidSpawner.h"

namespace tools {

namespace {

using Json = nlohmann::ordered_json;
using game::JsonDefined;

// Reasons are worded to follow the word "is", because callers put "the asset is " or "the record
// is " in front of them.
bool ParseJson(const std::string& text, Json& out, std::string& error) {
  // Depth is measured on the raw text before parsing, so a text nested too deep is refused before
  // any tree is built from it. A depth equal to the cap still passes.
  const int depth = game::LevelData::NestingDepth(text);
  if (depth > game::LevelData::kMaxRecordDepth) {
    error = "nested " + std::to_string(depth) + " levels deep; the game refuses more than " +
            std::to_string(game::LevelData::kMaxRecordDepth);
    return false;
  }
  try {
    out = Json::parse(text);
    return true;
  } catch (const nlohmann::json::exception& e) {
    error = std::string("not JSON: ") + e.what();
    return false;
  }
}

// A record scalar as the game reads it, but strictly: a finite JSON number, or text that is a decimal
// number and nothing else.
bool ParsesAsNumber(const Json& v, double& out) {
  // `out` can hold an infinity after a false return, so callers use it only when the result is
  // true.
  out = 0;
  if (v.is_number()) {
    out = v.get<double>();
    return std::isfinite(out);
  }
  if (!v.is_string()) return false;
  const std::string& s = v.get_ref<const std::string&>();
  // strtod skips leading blanks and reads hexadecimal such as "0x10", so those characters are
  // refused first. Empty text must be refused too: strtod would stop at once on the terminator and
  // it would pass as 0.
  if (s.empty() || s.find_first_of(" \t\r\nxXpP") != std::string::npos) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  // The end must be the terminator, so "12abc" fails although strtod reads 12 from it. "inf",
  // "nan" and the overflowing "1e999" are read in full and fail on isfinite.
  return end && !*end && std::isfinite(out);
}

// A value as messages quote it: text keeps its quotes, so "5" and 5 can be told apart, and a dump
// of more than 40 bytes is cut to 37 plus three dots, 40 in all.
std::string Shown(const Json& v) {
  std::string s = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

// Keys whose value is text, not a number.
bool IsTextKey(const std::string& key) {
  // Scalar asks this to choose between the text test and the number test; a text key left out here
  // would have its words reported as bad numbers.
  return key == JsonDefined::ObjectName || key == JsonDefined::LayerName || key == JsonDefined::Text ||
         key == JsonDefined::ConditionWin;
}

// Whether a template carries a component of that type anywhere in its tree (following templates it
// extends or nests).
bool TemplateHas(const Json& tmpl, const std::string& type, int depth = 0) {
  // The depth counts steps into bases and into children alike. It is what ends the search when a
  // template extends itself, directly or through others.
  if (!tmpl.is_object() || depth > 16) return false;
  auto comps = tmpl.find("components");
  if (comps != tmpl.end() && comps->is_array())
    for (const auto& c : *comps)
      if (c.is_object() && c.contains("type") && c["type"] == type) return true;
  auto base = tmpl.find("template");
  // Existence is tested before loading, so a base that is not there is passed over and the search
  // goes on with the children.
  if (base != tmpl.end() && base->is_string() && engine::Assets::Exists(base->get<std::string>(), ".json"))
    if (auto inner = engine::Resources::LoadJson(base->get<std::string>()))
      if (TemplateHas(*inner, type, depth + 1)) return true;
  auto children = tmpl.find("children");
  if (children != tmpl.end() && children->is_array())
    for (const auto& child : *children)
      if (TemplateHas(child, type, depth + 1)) return true;
  return false;
}


// ---- where pulled pins end ----
// Level coordinates (the level root sits at (0, -0.42)): the play area between the top and bottom bars
// and inside the tower's side walls. Past it a pulled pin is out of sight.
constexpr double kFrameLeft = -2.8, kFrameRight = 2.8, kFrameBottom = -3.18, kFrameTop = 4.42;
// Subtracted from a world y to get a level y: world -0.42 is level 0.
constexpr double kLevelRootY = -0.42;
// Longest gap between the points PulledPins tests along a pin; an opening narrower than this can
// fall between two of them.
constexpr double kSampleStep = 0.05;

// An absent key, a value that is no number and an `obj` that is no object all give `fallback`, so
// callers can pass an empty Json for a missing record. Bad values are not reported here; Scalar
// does that when Keys reaches them.
double Number(const Json& obj, const char* key, double fallback) {
  if (!obj.is_object()) return fallback;
  auto it = obj.find(key);
  double d;
  return it != obj.end() && ParsesAsNumber(*it, d) ? d : fallback;
}

struct Vec {
  double x = 0, y = 0;
};

// A piece of drawn stone: a box around its centre, turned by `angle` (radians).
struct Stone {
  // Half the width and half the height, neither below zero; Covers compares distances from the
  // centre with them.
  Vec centre, half;
  double angle = 0;
  bool Covers(Vec p) const {
    // The point is turned back by `angle` into the box's own axes, where the test is a plain range
    // check. For a box at the origin with half sizes (2, 0.25) turned 90 degrees, the point (0,
    // 1.5) becomes (1.5, 0) and is covered; without the turn its 1.5 would be measured against
    // 0.25.
    const double dx = p.x - centre.x, dy = p.y - centre.y;
    const double c = std::cos(angle), s = std::sin(angle);
    const double lx = dx * c + dy * s, ly = -dx * s + dy * c;
    // The small margin keeps points on the edge covered in spite of rounding in the sine and
    // cosine.
    return std::fabs(lx) <= half.x + 1e-6 && std::fabs(ly) <= half.y + 1e-6;
  }
};

// Looks at this node alone, not at its children or its base, and the first match wins. The pointer
// leads into `node`, so it is good only while that node lives unchanged.
const Json* FindComponent(const Json& node, const std::string& type) {
  auto comps = node.find("components");
  if (comps == node.end() || !comps->is_array()) return nullptr;
  for (const auto& c : *comps)
    if (c.is_object() && c.contains("type") && c["type"] == type) return &c;
  return nullptr;
}

// The template with the ones it extends folded in (its own components first win).
Json Flatten(const Json& tmpl, int depth = 0) {
  // The depth limit ends a chain of templates that extend each other in a circle.
  if (!tmpl.is_object() || depth > 16) return tmpl;
  auto base = tmpl.find("template");
  if (base == tmpl.end() || !base->is_string() || !engine::Assets::Exists(base->get<std::string>(), ".json"))
    return tmpl;
  auto inner = engine::Resources::LoadJson(base->get<std::string>());
  if (!inner) return tmpl;
  Json out = Flatten(*inner, depth + 1);
  // The order matters because FindComponent takes the first match: with a SpriteRenderer in both
  // the template and its base, both stay in the list and the template's own is found.
  Json comps = tmpl.contains("components") && tmpl["components"].is_array() ? tmpl["components"] : Json::array();
  if (out.contains("components") && out["components"].is_array())
    for (const auto& c : out["components"]) comps.push_back(c);
  out["components"] = comps;
  // Children are replaced as a whole, not merged: the base's children stay only when the template
  // has no "children" key.
  if (tmpl.contains("children")) out["children"] = tmpl["children"];
  return out;
}

// Layer and order are settled one by one: the template's sprite first, then whatever the record
// gives in its place. With neither, the picture counts as layer "Default", order 0.
bool DrawnOverPulledPins(const Json* sprite, const Json* recordSprite) {
  std::string layer = "Default";
  double order = 0;
  if (sprite) {
    if (sprite->contains("sortingLayerName") && (*sprite)["sortingLayerName"].is_string())
      layer = (*sprite)["sortingLayerName"].get<std::string>();
    order = Number(*sprite, "sortingOrder", 0);
  }
  if (recordSprite && recordSprite->is_object()) {
    if (recordSprite->contains(JsonDefined::LayerName) && (*recordSprite)[JsonDefined::LayerName].is_string())
      layer = (*recordSprite)[JsonDefined::LayerName].get<std::string>();
    order = Number(*recordSprite, JsonDefined::OrderInLayer, order);
  }
  // The order must be strictly above that of a pulled pin; an equal order does not count as hiding
  // it.
  return layer == "Default" && order > game::PullBar::kPulledSortingOrder;
}

// Every stone piece (a Wall with its picture) of a template placed at `at`, turned by `angle`. The
// placed object's own record may resize and reorder its picture ("spt").
void CollectStone(const Json& node, Vec at, double angle, const Json* recordSprite, std::vector<Stone>& out,
                  int depth = 0) {
  if (!node.is_object() || depth > 16) return;
  const Json* sprite = FindComponent(node, "SpriteRenderer");
  // All three must hold: a Wall component, a picture from the template or the record, and an order
  // above pulled pins. A piece that fails is left out, but its children are still visited.
  if (FindComponent(node, "Wall") && (sprite || recordSprite) && DrawnOverPulledPins(sprite, recordSprite)) {
    Vec size;
    if (sprite && (*sprite).contains("size") && (*sprite)["size"].is_array() && (*sprite)["size"].size() >= 2) {
      // Number looks values up by key, so an array element is wrapped in a one-key object to get
      // the same strict parsing and the fallback of 0.
      size.x = Number(Json{{"v", (*sprite)["size"][0]}}, "v", 0);
      size.y = Number(Json{{"v", (*sprite)["size"][1]}}, "v", 0);
    }
    // The record may give just one axis; the other keeps the template's size, which is passed as
    // the fallback.
    if (recordSprite && recordSprite->is_object() && recordSprite->contains(JsonDefined::Size)) {
      size.x = Number((*recordSprite)[JsonDefined::Size], JsonDefined::X, size.x);
      size.y = Number((*recordSprite)[JsonDefined::Size], JsonDefined::Y, size.y);
    }
    // Sizes may be negative, and Covers needs half sizes of zero or more. A size of (-5, 0.5)
    // becomes halves (2.5, 0.25).
    out.push_back({at, {std::fabs(size.x) / 2, std::fabs(size.y) / 2}, angle});
  }
  auto children = node.find("children");
  if (children == node.end() || !children->is_array()) return;
  for (const auto& child : *children) {
    Vec local;
    double turn = 0;
    if (child.is_object() && child.contains("transform")) {
      const Json& t = child["transform"];
      if (t.contains("pos") && t["pos"].is_array() && t["pos"].size() >= 2) {
        local.x = Number(Json{{"v", t["pos"][0]}}, "v", 0);
        local.y = Number(Json{{"v", t["pos"][1]}}, "v", 0);
      }
      // The third element is the turn about z in degrees; angles are carried in radians from here
      // on.
      if (t.contains("rot") && t["rot"].is_array() && t["rot"].size() >= 3)
        turn = Number(Json{{"v", t["rot"][2]}}, "v", 0) * M_PI / 180;
    }
    // The child's offset is in its parent's axes, so it is turned by the parent's angle before it
    // is added. With the parent at (1, 2) turned 90 degrees, an offset of (3, 0) puts the child at
    // (1, 5).
    const double c = std::cos(angle), s = std::sin(angle);
    Vec p{at.x + local.x * c - local.y * s, at.y + local.x * s + local.y * c};
    // Turns add up down the tree. The record's sprite belongs to the placed object itself, so
    // children get null and keep their template's size and order.
    CollectStone(child, p, angle + turn, nullptr, out, depth + 1);
  }
}

// Gathers problems in the order it meets them and goes on after each, so one run lists them all.
// Record is the way in; below it Object, Keys and Value call each other down the tree, and Scalar
// ends each branch.
class Linter {
 public:
  std::vector<LintMessage> out;

  void Error(const std::string& where, const std::string& text) { out.push_back({true, where, text}); }
  void Warning(const std::string& where, const std::string& text) { out.push_back({false, where, text}); }

  void Record(const Json& record) {
    if (!record.is_object()) {
      Error("", "the record is not a JSON object");
      return;
    }
    // Only the record's top level is held to this set; keys inside objects are checked with
    // JsonDefined::IsKey.
    static const std::set<std::string> envelope = {JsonDefined::LevelNumber, JsonDefined::ConditionWin,
                                                   JsonDefined::TargetNumber, JsonDefined::ActiveRequired,
                                                   JsonDefined::Direction, JsonDefined::Data};
    for (auto it = record.begin(); it != record.end(); ++it) {
      const std::string& key = it.key();
      if (!envelope.count(key)) {
        Error(key, "unknown key \"" + key + "\" in the level envelope");
      } else if (key == JsonDefined::ConditionWin) {
        game::Condition c;
        // The type test must come first, because get<std::string> throws on a value that is not
        // text.
        if (!it->is_string() || !game::LevelHardData::ConditionFromName(it->get<std::string>(), c))
          Error(key, "win condition " + Shown(*it) + " is none of Princess, Enemy, Chest, Coin, Hero, Other");
      } else if (key != JsonDefined::Data) {
        // At the top level the key is also the whole path, so it is passed for both.
        Scalar(key, key, *it);
      }
    }
    if (!record.contains(JsonDefined::ConditionWin)) Warning("cdw", "no win condition: the level plays as Princess");
    auto dat = record.find(JsonDefined::Data);
    if (dat == record.end()) {
      Warning("dat", "the level places no objects");
      return;
    }
    if (!dat->is_array()) {
      Error("dat", "\"dat\" is not a list of object records");
      return;
    }
    for (size_t i = 0; i < dat->size(); ++i) Object((*dat)[i], "dat[" + std::to_string(i) + "]");
    // Runs after the loop and over the whole list, because a pin may be hidden by stone listed
    // before or after it.
    PulledPins(*dat);
  }

 private:
  // A placed object record: its template, its keys, and the pin rule. A hung object ("mob") is built
  // by its rope's template, so its name without a template of its own is only worth a warning.
  void Object(const Json& entry, const std::string& at, bool hung = false) {
    if (!entry.is_object()) {
      Error(at, "not an object record");
      return;
    }
    auto obn = entry.find(JsonDefined::ObjectName);
    if (obn == entry.end() || !obn->is_string() || obn->get<std::string>().empty()) {
      Error(at, "no \"obn\" naming the object's template");
      // Without a name no template rule can be chosen, but the keys and values can still be
      // checked.
      Keys(entry, at);
      return;
    }
    const std::string name = obn->get<std::string>();
    const std::string where = at + " (" + name + ")";
    const std::string path = std::string(game::LevelData::PathObject) + name;
    // A template that exists but fails to load also gives null, and is reported like one that is
    // not there.
    auto tmpl = engine::Assets::Exists(path, ".json") ? engine::Resources::LoadJson(path) : nullptr;
    if (!tmpl && hung) {
      Warning(where, "the hung object \"" + name + "\" has no template of its own");
    } else if (!tmpl) {
      Error(where, "unknown obn \"" + name + "\": there is no template " + game::LevelData::PathObject + name);
    } else {
      // The rules below go by the components found in the template, not by the object's name, and
      // more than one may apply to the same object.
      if (TemplateHas(*tmpl, "DecorationInGame")) Warning(where, "a decoration: the game skips it when it builds the level");
      if (TemplateHas(*tmpl, "PullBar")) PinScale(entry, where);
      if (TemplateHas(*tmpl, "LiquidSpawner")) Liquid(entry, where);
      if (TemplateHas(*tmpl, "DragonHead")) DragonHead(entry, where);
      if (TemplateHas(*tmpl, "ArrowTrap")) ArrowTrap(entry, where);
      if (TemplateHas(*tmpl, "Portal")) Portal(entry, where);
      if (TemplateHas(*tmpl, "Fan")) Defaults(entry, where, {JsonDefined::Radius, "srt", "frc"});
      if (TemplateHas(*tmpl, "Mine")) Defaults(entry, where, {"blr", "blf"});
    }
    // This general pass reports values that are no numbers, so the rules above skip those without
    // a message.
    Keys(entry, where);
  }

  // A pin casts its path test along its own length times its world x scale: a negative scale casts
  // nothing, so the pin is never blocked. Pins face the other way by rotation instead.
  void PinScale(const Json& entry, const std::string& where) {
    // A missing scale, or one that is not a record, leaves nothing to test here.
    auto scl = entry.find(JsonDefined::Scale);
    if (scl == entry.end() || !scl->is_object()) return;
    auto x = scl->find(JsonDefined::X);
    double d;
    if (x != scl->end() && ParsesAsNumber(*x, d) && d < 0)
      Error(where + ".scl.x", "negative pin scale x " + Shown(*x) +
                                  ": turn the pin with \"rot\" z (180 faces it the other way) instead of mirroring it");
  }

  // The game makes a liquid's bad numbers safe (and logs them): a count that is not whole or past the
  // cap, a radius that is a size record or out of range. The level then pours something else than
  // its author meant.
  void Liquid(const Json& entry, const std::string& where) {
    double d;
    auto npc = entry.find(JsonDefined::NumberParticle);
    // Text such as "12" counts as a number. 2.5 fails because its floor is 2, and the cap itself
    // is still allowed.
    if (npc != entry.end() && ParsesAsNumber(*npc, d) && (d < 0 || d != std::floor(d) || d > game::LiquidSpawner::kMaxCount))
      Error(where + "." + JsonDefined::NumberParticle,
            "particle count " + Shown(*npc) + " is not a whole number from 0 to " + std::to_string(game::LiquidSpawner::kMaxCount));
    auto siz = entry.find(JsonDefined::Size);
    if (siz == entry.end()) return;
    // Both messages below quote the limits, so the text is built once from the game's own
    // constants.
    char range[64];
    std::snprintf(range, sizeof range, "%.2g to %.2g", double(game::LiquidSpawner::kMinRadius), double(game::LiquidSpawner::kMaxRadius));
    if (siz->is_object() || siz->is_array())
      Error(where + "." + JsonDefined::Size, std::string("a liquid's \"siz\" is its particles' radius, a plain number (") + range + "), not a record");
    else if (ParsesAsNumber(*siz, d) && (d < game::LiquidSpawner::kMinRadius || d > game::LiquidSpawner::kMaxRadius))
      Error(where + "." + JsonDefined::Size, "particle radius " + Shown(*siz) + " is outside " + range);
  }

  // ---- hazards ----

  static Vec At(const Json& entry) {
    // Also used for a portal's ends, whose "pos" is relative to the portal. A missing position
    // reads as (0, 0); the reference keeps the temporary alive until the return.
    const Json& pos = entry.contains(JsonDefined::Position) ? entry[JsonDefined::Position] : Json();
    return {Number(pos, JsonDefined::X, 0), Number(pos, JsonDefined::Y, 0)};
  }
  static bool InFrame(Vec p) {
    // Points on the edge are inside, which matches PulledPins, where only points strictly past an
    // edge count as out of sight.
    return p.x >= kFrameLeft && p.x <= kFrameRight && p.y >= kFrameBottom && p.y <= kFrameTop;
  }
  static std::string Point(Vec p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", p.x, p.y);
    return buf;
  }

  // The flame breathes along world x whatever the head's rotation or mirroring: a turned head shows
  // its flame going one way and burns along another.
  void DragonHead(const Json& entry, const std::string& where) {
    for (const char* key : {JsonDefined::Rotation, JsonDefined::Scale}) {
      auto it = entry.find(key);
      if (it == entry.end() || !it->is_object()) continue;
      const bool rot = std::string(key) == JsonDefined::Rotation;
      for (const char* axis : {JsonDefined::X, JsonDefined::Y, JsonDefined::Z}) {
        // The fallback is the neutral value of each key, 0 degrees or scale 1, so an axis that is
        // not given is not reported.
        const double v = Number(*it, axis, rot ? 0 : 1);
        // Whole turns do not count: the remainder of 360 is 0, while 350 gives -10 and is
        // reported.
        const bool turned = rot ? std::fabs(std::remainder(v, 360.0)) > 1e-6 : v < 0;
        if (!turned) continue;
        Error(where + "." + key + "." + axis,
              std::string(rot ? "a turned" : "a mirrored") +
                  " dragon head: its flame ignores rotation and mirroring and breathes along x; use DragonHead "
                  "(facing right) or DragonHeadLeft (facing left), unturned");
        // One message for each key is enough, even when several axes are off; a bad rotation and a
        // bad scale still give one each.
        break;
      }
    }
  }

  // The trap watches a lane from its position (plus "dtc"), and a patrol carries it "dtm" up and back:
  // a lane starting outside the play area watches nothing the player sees.
  void ArrowTrap(const Json& entry, const std::string& where) {
    const Vec at = At(entry);
    const Json& dtc = entry.contains(JsonDefined::DistanceCheck) ? entry[JsonDefined::DistanceCheck] : Json();
    const Vec lane{at.x + Number(dtc, JsonDefined::X, 0), at.y + Number(dtc, JsonDefined::Y, 0)};
    const double patrol = Number(entry, JsonDefined::DistanceMove, 0);
    const double speed = Number(entry, JsonDefined::SpeedMove, 0);
    // A patrol other than 0 proves that "dtm" is present, so it can be indexed below. The speed
    // may be absent, hence the contains test before it is shown: indexing a const Json by a
    // missing key is undefined.
    if (patrol != 0 && !(speed > 0))
      Error(where + "." + JsonDefined::SpeedMove,
            "a patrol of " + Shown(entry[JsonDefined::DistanceMove]) + " at speed " +
                (entry.contains(JsonDefined::SpeedMove) ? Shown(entry[JsonDefined::SpeedMove]) : std::string("0")) +
                ": the game keeps the trap still; give \"spm\" above 0 or drop \"dtm\"");
    const bool patrols = patrol != 0 && speed > 0;
    // Testing the two ends covers the whole patrol, since it is a straight line and the play area
    // is a box. A lane at (-2, 4) with a patrol of 1 ends at y 5, above the top of 4.42, and is
    // reported. A trap that stays still tests the same point twice.
    for (Vec p : {lane, Vec{lane.x, lane.y + (patrols ? patrol : 0)}})
      if (!InFrame(p)) {
        Error(where, "the trap's watched lane starts outside the play area at " + Point(p) +
                         (patrols ? " (over its patrol)" : ""));
        break;
      }
    Defaults(entry, where, {"spa"});
  }

  // Both ends inside the play area, and a travelling end's destination ("dtm", world x and y) too.
  void Portal(const Json& entry, const std::string& where) {
    const Vec at = At(entry);
    Defaults(entry, where, {"tsi", "tso", "tiw"});
    for (int end = 1; end <= 2; ++end) {
      const std::string key = "pt" + std::to_string(end);
      auto it = entry.find(key);
      if (it == entry.end() || !it->is_object()) continue;
      const std::string here = where + "." + key;
      const Vec local = At(*it);
      // An end's position is an offset from the portal, so the two are added before the frame
      // test.
      const Vec p{at.x + local.x, at.y + local.y};
      if (!InFrame(p)) Error(here, "the portal end sits outside the play area at " + Point(p));
      const bool travels = Number(*it, JsonDefined::IsRight, 0) == 1;
      if (!travels) continue;
      if (!(Number(*it, JsonDefined::TimeMove, 0) > 0)) {
        Error(here + "." + JsonDefined::TimeMove, "a travelling end needs \"tim\" above 0 (seconds a leg): the game keeps it still");
        // An end that stays still has no destination worth testing.
        continue;
      }
      const Json& dtm = it->contains(JsonDefined::DistanceMove) ? (*it)[JsonDefined::DistanceMove] : Json();
      // The destination does not depend on where the portal stands. Only y needs shifting, since
      // the root is at x 0: a world y of 4.2 is level 4.62, just past the top of 4.42.
      const Vec to{Number(dtm, JsonDefined::X, 0), Number(dtm, JsonDefined::Y, 0) - kLevelRootY};
      if (!InFrame(to))
        Error(here + "." + JsonDefined::DistanceMove,
              "the end travels out of the play area, to " + Point(to) +
                  " in level coordinates (\"dtm\" is a world point; the level root sits at y " + Shown(Json(kLevelRootY)) + ")");
    }
  }

  // Sizes, forces and times the game replaces when they are negative or not finite (and logs): the
  // level then plays with numbers its author never chose.
  void Defaults(const Json& entry, const std::string& where, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
      auto it = entry.find(key);
      double d;
      // Zero is accepted, and values that do not parse are left to Scalar so that they are not
      // reported twice.
      if (it == entry.end() || !ParsesAsNumber(*it, d) || d >= 0) continue;
      // Times are told from sizes and forces by their first letter, and this decides which
      // replacement the message names. A key added to a caller's list has to fit that rule.
      const bool time = key[0] == 't';
      Error(where + "." + key, "negative " + std::string(key) + " " + Shown(*it) + ": the game reads " +
                                   (time ? "0" : "the default") + " instead");
    }
  }

  // A pulled pin moves 5 units back along its axis; there it must be out of sight: under stone drawn
  // over it, or past the edges of the play area. A pin left hanging in the open stays on screen, solid
  // and in the way, for the rest of the level.
  void PulledPins(const Json& dat) {
    // Two passes: the first sorts every placed object into pins or stone, the second tests each
    // pin against all of the stone.
    std::vector<Stone> stone;
    // `index` is the place in "dat", kept for the message. `length` keeps its sign, and `half` is
    // half the pin's thickness.
    struct Pin {
      size_t index;
      std::string name;
      Vec pos;
      double angle, length, half;
    };
    std::vector<Pin> pins;
    for (size_t i = 0; i < dat.size(); ++i) {
      const Json& e = dat[i];
      // Broken entries are skipped in silence here, as Object has already reported them; the same
      // goes for a missing template below.
      if (!e.is_object() || !e.contains(JsonDefined::ObjectName) || !e[JsonDefined::ObjectName].is_string()) continue;
      const std::string name = e[JsonDefined::ObjectName].get<std::string>();
      const std::string path = std::string(game::LevelData::PathObject) + name;
      auto tmpl = engine::Assets::Exists(path, ".json") ? engine::Resources::LoadJson(path) : nullptr;
      if (!tmpl) continue;
      // Flattened first, because FindComponent does not follow bases and would miss a PullBar or a
      // Wall that is inherited.
      const Json flat = Flatten(*tmpl);
      const Json& pos = e.contains(JsonDefined::Position) ? e[JsonDefined::Position] : Json();
      const Vec at{Number(pos, JsonDefined::X, 0), Number(pos, JsonDefined::Y, 0)};
      const Json& rot = e.contains(JsonDefined::Rotation) ? e[JsonDefined::Rotation] : Json();
      const double angle = Number(rot, JsonDefined::Z, 0) * M_PI / 180;
      if (FindComponent(flat, "PullBar")) {
        const Json& scl = e.contains(JsonDefined::Scale) ? e[JsonDefined::Scale] : Json();
        const Json& siz = e.contains(JsonDefined::Size) ? e[JsonDefined::Size] : Json();
        const bool thick = e.contains(JsonDefined::IsThick) && Number(e, JsonDefined::IsThick, 0) == 1;
        // Size times scale gives the length. A missing size makes it 0, and the pin is then tested
        // at its pulled position alone.
        pins.push_back({i, name, at, angle, Number(siz, JsonDefined::X, 0) * Number(scl, JsonDefined::X, 1),
                        thick ? 0.1 : 0.075});
      } else {
        const Json* spt = e.contains(JsonDefined::Sprite) ? &e[JsonDefined::Sprite] : nullptr;
        CollectStone(flat, at, angle, spt, stone);
      }
    }
    for (const Pin& p : pins) {
      const Vec axis{std::cos(p.angle), std::sin(p.angle)};
      const Vec across{-axis.y, axis.x};
      // Pulling moves the pin against the way it points. With a pull of 5, a pin at (0, 0) with
      // angle 0 goes to (-5, 0); at length 2 it spans x -5 to -3, all beyond the left edge at
      // -2.8. At length 3 it reaches -2, so stone must cover the rest.
      const Vec end{p.pos.x - axis.x * game::PullBar::kPullDistance, p.pos.y - axis.y * game::PullBar::kPullDistance};
      // A negative length runs the other way from the pin's position; ordering the ends makes the
      // sampling work for both signs.
      const double lo = std::min(0.0, p.length), hi = std::max(0.0, p.length);
      // Rounded up so that the spacing does not exceed the step: a length of 1.02 gives 20.4, so
      // 21 steps of about 0.049.
      const int steps = int(std::ceil((hi - lo) / kSampleStep));
      for (int k = 0; k <= steps; ++k) {
        // A pin without length has 0 steps, and the separate case avoids dividing by zero.
        const double t = steps == 0 ? lo : lo + (hi - lo) * k / steps;
        bool hidden = true;
        Vec shown;
        // Both long edges and the middle are tested, so stone that hides only part of the
        // thickness is not enough.
        for (double side : {-p.half, 0.0, p.half}) {
          const Vec q{end.x + axis.x * t + across.x * side, end.y + axis.y * t + across.y * side};
          const bool out = q.x < kFrameLeft || q.x > kFrameRight || q.y < kFrameBottom || q.y > kFrameTop;
          bool covered = out;
          // Each point may be hidden by a different stone, so several pieces together can cover
          // one pin.
          for (const Stone& st : stone) covered = covered || st.Covers(q);
          if (!covered) {
            hidden = false;
            shown = q;
            break;
          }
        }
        if (!hidden) {
          char buf[64];
          std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", shown.x, shown.y);
          Error("dat[" + std::to_string(p.index) + "] (" + p.name + ")",
                std::string("pulled, the pin hangs in open air at ") + buf +
                    ": its pulled position (5 units back along it) must lie under masonry drawn over it "
                    "(a wall, floor or ceiling piece) or outside the tower frame");
          // The first open point settles it, so a pin gets at most one message.
          break;
        }
      }
    }
  }

  void Keys(const Json& obj, const std::string& at) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      const std::string& key = it.key();
      const std::string where = at + "." + key;
      if (!JsonDefined::IsKey(key)) {
        Error(where, "unknown key \"" + key + "\"");
        // Nothing under an unknown key is looked at, so a misspelt key gives one message and not
        // one for each value inside.
        continue;
      }
      Value(key, *it, where);
    }
  }

  void Value(const std::string& key, const Json& v, const std::string& where) {
    if (v.is_object()) {
      // A hung object is checked like a placed one, with its own template rules, and its path
      // grows from its holder's, as in "dat[2] (Rope).mob (Name).pos".
      if (key == JsonDefined::MainObject)
        Object(v, where, true);
      else
        Keys(v, where);
    } else if (v.is_array()) {
      // Elements keep the list's key, so a list under a text key must hold text, and hung objects
      // in a list are still checked as objects.
      for (size_t i = 0; i < v.size(); ++i) Value(key, v[i], where + "[" + std::to_string(i) + "]");
    } else {
      Scalar(key, where, v);
    }
  }

  void Scalar(const std::string& key, const std::string& where, const Json& v) {
    if (IsTextKey(key)) {
      if (!v.is_string()) Error(where, "expected text, found " + Shown(v));
      return;
    }
    double d;
    // true, false and null end up here too, since they are neither numbers nor text.
    if (!ParsesAsNumber(v, d)) Error(where, "value " + Shown(v) + " does not parse as a number (the game reads 0)");
  }
};

}  // namespace

std::vector<std::string> LevelTool::CutPieces(const std::string& utf8, size_t perPiece) {
  std::vector<std::string> pieces;
  // A length of 0 would ask for pieces that hold nothing, so it is treated as 1.
  if (perPiece == 0) perPiece = 1;
  std::string piece;
  size_t points = 0;
  for (unsigned char b : utf8) {
    // Bytes of the form 10xxxxxx continue a character. A cut is made only before a byte that
    // starts one: with 2 per piece, "aéb" (four bytes) gives "aé" and "b", the two bytes of "é"
    // staying together.
    const bool continuation = (b & 0xC0) == 0x80;
    if (!continuation && points == perPiece) {
      pieces.push_back(std::move(piece));
      // A moved-from string has no promised content, so it is cleared before it is filled again.
      piece.clear();
      points = 0;
    }
    if (!continuation) ++points;
    piece.push_back(char(b));
  }
  if (!piece.empty()) pieces.push_back(std::move(piece));
  return pieces;
}

bool LevelTool::Unpack(const std::string& assetText, std::string& record, std::string& error) {
  Json doc;
  if (!ParseJson(assetText, doc, error)) {
    error = "the asset is " + error;
    return false;
  }
  // The shape is tested before LevelHardData::Parse, so a failure there can be explained as a
  // piece that is not text.
  if (!doc.is_object() || !doc.contains("data") || !doc["data"].is_array()) {
    error = "not a level asset: it needs a \"data\" list of text pieces";
    return false;
  }
  game::LevelHardData asset;
  asset.name = "asset";
  std::vector<std::string> notes;
  if (!game::LevelHardData::Parse(doc, asset, &notes)) {
    error = "not a level asset: every \"data\" piece must be text";
    return false;
  }
  Json rec;
  // The record is JSON text held inside JSON strings, so it needs a second parse, with its own
  // depth check.
  if (!ParseJson(asset.OutputData(), rec, error)) {
    error = "the record inside is " + error;
    return false;
  }
  // `record` is set only on success. The ordered Json type keeps the keys in the order they had in
  // the asset.
  record = rec.dump(2) + "\n";
  return true;
}

bool LevelTool::Pack(const std::string& recordText, const std::string& find, std::string& asset, std::string& error) {
  Json rec;
  if (!ParseJson(recordText, rec, error)) {
    error = "the record is " + error;
    return false;
  }
  if (!rec.is_object()) {
    error = "the record is not a JSON object";
    return false;
  }
  Json out = Json::object();
  // The record is dumped without indentation, so the layout of the input text is not kept, though
  // the order of its keys is.
  out["data"] = CutPieces(rec.dump());
  out["find"] = find;
  asset = out.dump(2) + "\n";
  return true;
}

std::vector<LintMessage> LevelTool::Lint(const std::string& text) {
  Linter l;
  Json doc;
  std::string error;
  if (!ParseJson(text, doc, error)) {
    l.Error("", "the file is " + error);
    return l.out;
  }
  // An asset: lint the record its pieces hold.
  if (doc.is_object() && doc.contains("data") && !doc.contains(JsonDefined::Data)) {
    // A text that has both "data" and the record's own list key is not treated as an asset but
    // linted as a record.
    const Json& data = doc["data"];
    if (!data.is_array()) {
      l.Error("data", "an asset's \"data\" must be a list of text pieces");
      return l.out;
    }
    std::string joined;
    for (size_t i = 0; i < data.size(); ++i) {
      if (!data[i].is_string()) {
        l.Error("data[" + std::to_string(i) + "]", "a piece is not text");
        // Without every piece the joined text could not be judged, so the lint ends with this one
        // message.
        return l.out;
      }
      // Pieces are joined before parsing because a cut may fall in the middle of a number, a key
      // or a string.
      joined += data[i].get<std::string>();
    }
    Json rec;
    if (!ParseJson(joined, rec, error)) {
      l.Error("", "the record inside the asset is " + error);
      return l.out;
    }
    l.Record(rec);
    return l.out;
  }
  l.Record(doc);
  return l.out;
}

size_t LevelTool::ErrorCount(const std::vector<LintMessage>& messages) {
  size_t n = 0;
  for (const auto& m : messages) n += m.error ? 1 : 0;
  return n;
}

// An empty `where` drops its colon too, giving "file: error: text" instead of "file: error:
// dat[2]: text".
std::string LevelTool::Format(const std::string& file, const LintMessage& m) {
  return file + ": " + (m.error ? "error" : "warning") + ": " + (m.where.empty() ? "" : m.where + ": ") + m.text;
}

namespace {

// Every "obn" of an object record and of the objects it hangs ("mob"), however deep.
void CollectKinds(const Json& obj, std::set<std::string>& out, int depth = 0) {
  // `out` is a set, so a kind placed ten times in a level is listed once and Stats counts levels,
  // not objects.
  if (!obj.is_object() || depth > game::LevelData::kMaxRecordDepth) return;
  auto obn = obj.find(JsonDefined::ObjectName);
  if (obn != obj.end() && obn->is_string() && !obn->get_ref<const std::string&>().empty())
    out.insert(obn->get<std::string>());
  auto mob = obj.find(JsonDefined::MainObject);
  if (mob != obj.end()) CollectKinds(*mob, out, depth + 1);
}

}  // namespace

std::vector<KindUse> LevelTool::Stats(const std::string& levelsDir, std::vector<std::string>* unreadable) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  std::error_code ec;
  // The error_code forms do not throw: a directory that cannot be opened gives no files and so an
  // empty result.
  for (fs::directory_iterator it(levelsDir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (name.rfind("Lv_", 0) == 0 && it->path().extension() == ".json") files.push_back(it->path());
  }
  // Directory order is unspecified; sorting makes the level lists repeatable. Names compare as
  // text, so Lv_10 comes before Lv_2.
  std::sort(files.begin(), files.end());
  std::map<std::string, std::vector<std::string>> byKind;
  for (const fs::path& f : files) {
    const std::string level = f.stem().string();
    std::ifstream in(f, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string record, error;
    Json rec;
    // Unpack hands back text, so it is parsed again here. It also accepts a record that is not an
    // object, hence the last test.
    if (!in || !Unpack(text.str(), record, error) || !ParseJson(record, rec, error) || !rec.is_object()) {
      if (unreadable) unreadable->push_back(level);
      continue;
    }
    std::set<std::string> kinds;
    auto dat = rec.find(JsonDefined::Data);
    if (dat != rec.end() && dat->is_array())
      for (const Json& obj : *dat) CollectKinds(obj, kinds);
    for (const std::string& k : kinds) byKind[k].push_back(level);
  }
  std::vector<KindUse> out;
  for (auto& [kind, levels] : byKind) out.push_back({kind, std::move(levels)});
  // The map yields kinds by name, and a stable sort keeps that order among kinds used by equally
  // many levels.
  std::stable_sort(out.begin(), out.end(),
                   [](const KindUse& a, const KindUse& b) { return a.levels.size() > b.levels.size(); });
  return out;
}

std::string LevelTool::FormatStats(const std::vector<KindUse>& uses) {
  // Starts at the length of the heading "kind", so the subtraction for its padding below cannot go
  // under zero.
  size_t width = 4;
  for (const KindUse& u : uses) width = std::max(width, u.kind.size());
  std::string out = "kind" + std::string(width - 4, ' ') + "  levels  used in\n";
  for (const KindUse& u : uses) {
    char count[16];
    // Six wide, to line up under the heading "levels".
    std::snprintf(count, sizeof count, "%6zu", u.levels.size());
    out += u.kind + std::string(width - u.kind.size(), ' ') + "  " + count + "  ";
    for (size_t i = 0; i < u.levels.size(); ++i) out += (i ? " " : "") + u.levels[i];
    out += "\n";
  }
  return out;
}

}  // namespace tools
