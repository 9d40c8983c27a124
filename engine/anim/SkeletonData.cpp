/*
 * Parses a rig from JSON, caches it by asset path and samples its timelines. Load tries the cache,
 * then reads the text and hands it to Parse, which runs Parser over bones, slots, skins and
 * animations in that order. The order matters because later sections name bones and slots, and
 * those names become indices as they are read. Entries that fail a check are logged and skipped or
 * given a default, while bad JSON, a lack of bones or an exception gives up the whole rig. The
 * Sample methods rely on the sorting done while parsing.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimJson.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace engine {

using json = nlohmann::json;

// ---- curves and sampling ----

namespace {

float BezierAxis(float s, float p1, float p2) {
  // Cubic Bézier with end points 0 and 1.
  float inv = 1 - s;
  // The start point's term is left out because it is multiplied by 0.
  return 3 * inv * inv * s * p1 + 3 * inv * s * s * p2 + s * s * s;
}

// Finds the first key after t and steps back one. With times 0, 1, 1, 2 and t = 1 it finds index 3
// and answers 2, the later of the equal keys. t must not lie before the first key, or the
// subtraction wraps round.
template <class Key>
size_t SegmentIndex(const std::vector<Key>& keys, float t) {
  // Last key whose time is <= t (keys are sorted, t is inside the range).
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
  return size_t(it - keys.begin()) - 1;
}

}  // namespace

// Turns the share of a segment's time that has passed into the share of its change. Stepped
// answers 0 throughout, so the earlier key's value holds until the next segment begins.
float Curve::Apply(float u) const {
  u = mathf::Clamp01(u);
  switch (type) {
    case Type::Linear: return u;
    case Type::Stepped: return 0;
    case Type::Bezier: break;
  }
  // Solve x(s) = u by bisection (x is monotonic for control x in [0, 1]), then answer y(s).
  float lo = 0, hi = 1, s = u;
  // 24 halvings narrow s to about 6e-8, near float precision. With control points (0.42, 0) and
  // (1, 1), s = 0.5 gives x = 0.1575 + 0.375 + 0.125 = 0.6575 and y = 0.375 + 0.125 = 0.5, so u =
  // 0.6575 answers about 0.5.
  for (int i = 0; i < 24; ++i) {
    s = (lo + hi) * 0.5f;
    if (BezierAxis(s, cx1, cx2) < u)
      lo = s;
    else
      hi = s;
  }
  return BezierAxis(s, cy1, cy2);
}

// Holds the end values outside the key range. keys must not be empty; the parser drops timelines
// that end up without keys.
Vec2 BoneTimeline::Sample(float t) const {
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  size_t i = SegmentIndex(keys, t);
  const VecKey& a = keys[i];
  const VecKey& b = keys[i + 1];
  float span = b.time - a.time;
  // The earlier key's curve shapes the segment. With linear keys at 1 s and 3 s, t = 1.5 gives u =
  // 0.5 / 2 = 0.25.
  float u = span > 0 ? a.curve.Apply((t - a.time) / span) : 1;
  return Vec2::Lerp(a.value, b.value, u);
}

Color SlotColorTimeline::Sample(float t) const {
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  size_t i = SegmentIndex(keys, t);
  const ColorKey& a = keys[i];
  const ColorKey& b = keys[i + 1];
  float span = b.time - a.time;
  float u = span > 0 ? a.curve.Apply((t - a.time) / span) : 1;
  return Color::Lerp(a.value, b.value, u);
}

// Attachments switch without blending: the last key at or before t applies, also past the end.
// Null means no key has been reached yet. The pointer goes into keys, so it is valid only while
// the timeline stays unchanged.
const AttachmentKey* SlotAttachmentTimeline::Sample(float t) const {
  if (keys.empty() || t < keys.front().time) return nullptr;
  return &keys[SegmentIndex(keys, t)];
}

// ---- lookups ----

int SkeletonData::FindBone(const std::string& n) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == n) return int(i);
  return -1;
}

int SkeletonData::FindSlot(const std::string& n) const {
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == n) return int(i);
  return -1;
}

// The pointer goes into the skins vector. Skeleton can keep it because it also holds a shared
// pointer to the rig.
const SkinData* SkeletonData::FindSkin(const std::string& n) const {
  for (auto& s : skins)
    if (s.name == n) return &s;
  return nullptr;
}

const AnimationData* SkeletonData::FindAnimation(const std::string& n) const {
  for (auto& a : animations)
    if (a.name == n) return &a;
  return nullptr;
}

// ---- parsing ----

namespace {

using animjson::Num;
using animjson::Str;

class Parser {
 public:
  Parser(SkeletonData& out) : d_(out) {}

  void Warn(const std::string& what) { Log::Warning("[Anim] " + d_.name + ": " + what); }
  void Skip(const std::string& what) { Warn(what + "; skipped"); }

  // Leaves c as it came, which is linear for a new key, when the curve is absent or unusable.
  void ParseCurve(const json& key, Curve& c, const std::string& where) {
    auto it = key.find("curve");
    if (it == key.end() || it->is_null()) return;
    if (it->is_string()) {
      const std::string& n = it->get_ref<const std::string&>();
      if (n == "linear") c.type = Curve::Type::Linear;
      else if (n == "stepped") c.type = Curve::Type::Stepped;
      else if (n == "easeIn") c = {Curve::Type::Bezier, 0.42f, 0, 1, 1};
      else if (n == "easeOut") c = {Curve::Type::Bezier, 0, 0, 0.58f, 1};
      else if (n == "easeInOut") c = {Curve::Type::Bezier, 0.42f, 0, 0.58f, 1};
      else Warn(where + ": unknown curve '" + n + "', linear used");
      return;
    }
    if (it->is_array() && it->size() == 4 && std::all_of(it->begin(), it->end(), [](auto& v) { return v.is_number(); })) {
      c.type = Curve::Type::Bezier;
      // The x controls are clamped so that x never runs backwards, which the bisection in
      // Curve::Apply needs. The y controls are left free, so a curve may overshoot and answer
      // outside 0 to 1.
      c.cx1 = std::clamp((*it)[0].get<float>(), 0.0f, 1.0f);
      c.cy1 = (*it)[1].get<float>();
      c.cx2 = std::clamp((*it)[2].get<float>(), 0.0f, 1.0f);
      c.cy2 = (*it)[3].get<float>();
      return;
    }
    Warn(where + ": curve must be a name or [cx1, cy1, cx2, cy2], linear used");
  }

  // A key needs a finite, non-negative "time".
  bool KeyTime(const json& key, float& t, const std::string& where) {
    if (!key.is_object() || !key.contains("time") || !key["time"].is_number()) {
      Skip(where + ": key without a time");
      return false;
    }
    t = key["time"].get<float>();
    if (!std::isfinite(t) || t < 0) {
      Skip(where + ": key time must be a number >= 0");
      return false;
    }
    return true;
  }

  // A parent is looked up among the bones stored so far, so its index is lower than the child's.
  // SkeletonAnimation::Build counts on this to create the objects in one pass.
  void Bones(const json& arr) {
    for (auto& b : arr) {
      if (!b.is_object() || !b.contains("name") || !b["name"].is_string()) {
        Skip("a bone without a name");
        continue;
      }
      BoneData bd;
      bd.name = b["name"].get<std::string>();
      if (d_.FindBone(bd.name) >= 0) {
        Skip("bone '" + bd.name + "' is listed twice");
        continue;
      }
      std::string parent = Str(b, "parent", "");
      if (!parent.empty()) {
        bd.parent = d_.FindBone(parent);
        if (bd.parent < 0) Warn("bone '" + bd.name + "': parent '" + parent + "' is not listed before it; made a root");
      }
      bd.position = {Num(b, "x", 0), Num(b, "y", 0)};
      bd.rotation = Num(b, "rotation", 0);
      bd.scale = {Num(b, "scaleX", 1), Num(b, "scaleY", 1)};
      d_.bones.push_back(std::move(bd));
    }
  }

  // The stored order is the drawing order, as SkeletonAnimation adds the index to its
  // sortingOrder. A slot without a known bone is dropped, so each stored slot has a valid bone
  // index.
  void Slots(const json& arr) {
    for (auto& s : arr) {
      if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
        Skip("a slot without a name");
        continue;
      }
      SlotData sd;
      sd.name = s["name"].get<std::string>();
      if (d_.FindSlot(sd.name) >= 0) {
        Skip("slot '" + sd.name + "' is listed twice");
        continue;
      }
      sd.bone = d_.FindBone(Str(s, "bone", ""));
      if (sd.bone < 0) {
        Skip("slot '" + sd.name + "': unknown bone '" + Str(s, "bone", "") + "'");
        continue;
      }
      sd.attachment = Str(s, "attachment", "");
      if (s.contains("color") && !animjson::ColorOf(s["color"], sd.color))
        Warn("slot '" + sd.name + "': colour is not #rrggbb or #rrggbbaa, white used");
      sd.offset = {Num(s, "x", 0), Num(s, "y", 0)};
      sd.rotation = Num(s, "rotation", 0);
      animjson::Vec2Of(s, "pivot", sd.pivot);
      animjson::Vec2Of(s, "size", sd.size);
      d_.slots.push_back(std::move(sd));
    }
  }

  // Overrides are keyed by slot index, so the slots must be parsed first. This JSON type iterates
  // objects in key order, so skins are stored by name and not in the order of the text.
  void Skins(const json& obj) {
    for (auto& [skinName, s] : obj.items()) {
      if (!s.is_object()) {
        Skip("skin '" + skinName + "' is not an object");
        continue;
      }
      SkinData sk;
      sk.name = skinName;
      if (s.contains("tint")) {
        Color c;
        if (animjson::ColorOf(s["tint"], c))
          sk.tint = c;
        else
          Skip("skin '" + skinName + "': bad tint");
      }
      if (s.contains("colors") && s["colors"].is_object())
        for (auto& [slotName, cv] : s["colors"].items()) {
          int slot = d_.FindSlot(slotName);
          Color c;
          if (slot < 0)
            Skip("skin '" + skinName + "': unknown slot '" + slotName + "'");
          else if (!animjson::ColorOf(cv, c))
            Skip("skin '" + skinName + "': bad colour for slot '" + slotName + "'");
          else
            sk.colors[slot] = c;
        }
      if (s.contains("attachments") && s["attachments"].is_object())
        for (auto& [slotName, av] : s["attachments"].items()) {
          int slot = d_.FindSlot(slotName);
          if (slot < 0) {
            Skip("skin '" + skinName + "': unknown slot '" + slotName + "'");
            continue;
          }
          auto& map = sk.attachments[slot];
          if (av.is_string()) {
            // A plain string overrides only the set-up attachment. If that is "head" and the
            // string is "gold/head", the map turns head into gold/head; any other name shown on
            // the slot is not affected.
            map[d_.slots[size_t(slot)].attachment] = av.get<std::string>();
          } else if (av.is_object()) {
            for (auto& [from, to] : av.items())
              if (to.is_string())
                map[from] = to.get<std::string>();
              else
                Skip("skin '" + skinName + "', slot '" + slotName + "': '" + from + "' must map to a sprite path");
          } else {
            Skip("skin '" + skinName + "', slot '" + slotName + "': attachments must be a path or an object");
          }
        }
      d_.skins.push_back(std::move(sk));
    }
  }

  // A missing axis falls back to 1 for scale and 0 for translate: a key with only x = 2 gives (2,
  // 1) or (2, 0). A rotation's angle is stored in x, with y at 0.
  void BoneKeys(const json& arr, BoneTimeline& tl, const std::string& where) {
    float defX = tl.kind == BoneTimeline::Kind::Scale ? 1.0f : 0.0f;
    for (auto& k : arr) {
      VecKey key;
      if (!KeyTime(k, key.time, where)) continue;
      if (tl.kind == BoneTimeline::Kind::Rotate)
        key.value = {Num(k, "angle", 0), 0};
      else
        key.value = {Num(k, "x", defX), Num(k, "y", defX)};
      ParseCurve(k, key.curve, where);
      tl.keys.push_back(key);
    }
  }

  // Gathers in last the latest time of the kept keys and events, which becomes the duration unless
  // the text gives one.
  void Animation(const std::string& animName, const json& a) {
    AnimationData ad;
    ad.name = animName;
    float last = 0;
    const std::string prefix = "animation '" + animName + "'";
    if (a.contains("bones") && a["bones"].is_object())
      for (auto& [boneName, tls] : a["bones"].items()) {
        int bone = d_.FindBone(boneName);
        if (bone < 0 || !tls.is_object()) {
          Skip(prefix + ": unknown bone '" + boneName + "'");
          continue;
        }
        static const std::pair<const char*, BoneTimeline::Kind> kinds[] = {
            {"translate", BoneTimeline::Kind::Translate},
            {"rotate", BoneTimeline::Kind::Rotate},
            {"scale", BoneTimeline::Kind::Scale}};
        for (auto& [kindName, kind] : kinds) {
          if (!tls.contains(kindName)) continue;
          const std::string where = prefix + ", bone '" + boneName + "' " + kindName;
          if (!tls[kindName].is_array()) {
            Skip(where + ": keys must be a list");
            continue;
          }
          BoneTimeline tl;
          tl.bone = bone;
          tl.kind = kind;
          BoneKeys(tls[kindName], tl, where);
          if (tl.keys.empty()) continue;
          // Keys may be listed in any order, but sampling needs them by time. The stable sort
          // keeps the listed order of equal times, so inner keys A and B both at 1 s make a jump:
          // the value runs up to A and goes on from B.
          std::stable_sort(tl.keys.begin(), tl.keys.end(), [](auto& x, auto& y) { return x.time < y.time; });
          last = std::max(last, tl.keys.back().time);
          ad.bones.push_back(std::move(tl));
        }
      }
    if (a.contains("slots") && a["slots"].is_object())
      for (auto& [slotName, tls] : a["slots"].items()) {
        int slot = d_.FindSlot(slotName);
        if (slot < 0 || !tls.is_object()) {
          Skip(prefix + ": unknown slot '" + slotName + "'");
          continue;
        }
        const std::string where = prefix + ", slot '" + slotName + "'";
        if (tls.contains("attachment") && tls["attachment"].is_array()) {
          SlotAttachmentTimeline tl;
          tl.slot = slot;
          for (auto& k : tls["attachment"]) {
            AttachmentKey key;
            if (!KeyTime(k, key.time, where + " attachment")) continue;
            if (k.contains("name") && k["name"].is_string()) key.name = k["name"].get<std::string>();
            tl.keys.push_back(std::move(key));
          }
          std::stable_sort(tl.keys.begin(), tl.keys.end(), [](auto& x, auto& y) { return x.time < y.time; });
          if (!tl.keys.empty()) {
            last = std::max(last, tl.keys.back().time);
            ad.attachments.push_back(std::move(tl));
          }
        }
        if (tls.contains("color") && tls["color"].is_array()) {
          SlotColorTimeline tl;
          tl.slot = slot;
          for (auto& k : tls["color"]) {
            ColorKey key;
            if (!KeyTime(k, key.time, where + " color")) continue;
            if (!k.contains("color") || !animjson::ColorOf(k["color"], key.value)) {
              Skip(where + " color: key without a #rrggbb[aa] colour");
              continue;
            }
            ParseCurve(k, key.curve, where + " color");
            tl.keys.push_back(key);
          }
          std::stable_sort(tl.keys.begin(), tl.keys.end(), [](auto& x, auto& y) { return x.time < y.time; });
          if (!tl.keys.empty()) {
            last = std::max(last, tl.keys.back().time);
            ad.colors.push_back(std::move(tl));
          }
        }
      }
    if (a.contains("events") && a["events"].is_array())
      for (auto& e : a["events"]) {
        AnimEvent ev;
        if (!KeyTime(e, ev.time, prefix + " events")) continue;
        ev.name = Str(e, "name", "");
        if (ev.name.empty()) {
          Skip(prefix + ": an event without a name");
          continue;
        }
        ev.intValue = int(Num(e, "int", 0));
        ev.floatValue = Num(e, "float", 0);
        ev.stringValue = Str(e, "string", "");
        last = std::max(last, ev.time);
        ad.events.push_back(std::move(ev));
      }
    std::stable_sort(ad.events.begin(), ad.events.end(), [](auto& x, auto& y) { return x.time < y.time; });
    ad.duration = last;
    // An explicit duration wins whether it is shorter or longer than the keys. With the last key
    // at 0.8 s and an event at 1.2 s the default is 1.2; a duration of 2 makes it 2.
    if (a.contains("duration")) {
      float dur = Num(a, "duration", -1);
      if (std::isfinite(dur) && dur >= 0)
        ad.duration = dur;
      else
        Warn(prefix + ": duration must be a number >= 0; the last key's time used");
    }
    d_.animations.push_back(std::move(ad));
  }

 private:
  SkeletonData& d_;
};

std::mutex g_cacheMutex;
std::unordered_map<std::string, std::shared_ptr<const SkeletonData>>& Cache() {
  static std::unordered_map<std::string, std::shared_ptr<const SkeletonData>> cache;
  return cache;
}

}  // namespace

std::shared_ptr<const SkeletonData> SkeletonData::Parse(const std::string& jsonText, const std::string& name) {
  // The last argument turns off exceptions, so malformed text comes back as a discarded value.
  json doc = json::parse(jsonText, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Error("[Anim] " + name + ": not a JSON object; rig not loaded");
    return nullptr;
  }
  auto d = std::make_shared<SkeletonData>();
  // Set before parsing, because the parser's messages quote it.
  d->name = name;
  Parser p(*d);
  try {
    if (doc.contains("bones") && doc["bones"].is_array()) p.Bones(doc["bones"]);
    if (d->bones.empty()) {
      Log::Error("[Anim] " + name + ": no bones; rig not loaded");
      return nullptr;
    }
    if (doc.contains("slots") && doc["slots"].is_array()) p.Slots(doc["slots"]);
    if (doc.contains("skins") && doc["skins"].is_object()) p.Skins(doc["skins"]);
    if (doc.contains("animations") && doc["animations"].is_object())
      for (auto& [animName, a] : doc["animations"].items()) {
        if (!a.is_object()) {
          p.Skip("animation '" + animName + "' is not an object");
          continue;
        }
        p.Animation(animName, a);
      }
  } catch (const std::exception& e) {
    Log::Error("[Anim] " + name + ": " + e.what() + "; rig not loaded");
    return nullptr;
  }
  return d;
}

// Answers the same shared rig for a path until the cache is cleared. Failures are not stored, so a
// later call tries again.
std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::string& assetPath) {
  {
    std::lock_guard lock(g_cacheMutex);
    auto it = Cache().find(assetPath);
    if (it != Cache().end()) return it->second;
  }
  std::string text;
  if (!Assets::ReadText(assetPath, ".json", text)) {
    Log::Error("[Anim] rig '" + assetPath + "' not found under " + Assets::Root());
    return nullptr;
  }
  auto d = Parse(text, assetPath);
  // The lock is not held while reading and parsing, so two threads may load the same rig at once;
  // the later one stays in the cache, and both results remain usable.
  if (d) {
    std::lock_guard lock(g_cacheMutex);
    Cache()[assetPath] = d;
  }
  return d;
}

// Rigs still in use live on through their shared pointers; the next Load of a path reads the text
// again and makes a new object.
void SkeletonData::ClearCache() {
  std::lock_guard lock(g_cacheMutex);
  Cache().clear();
}

}  // namespace engine
