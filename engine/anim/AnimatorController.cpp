/*
 * Builds controllers from JSON text and caches the parsed ones by asset path. Parse reads
 * parameters, then states, then the default state and last the transitions, because the later
 * parts are checked against the states already collected. A faulty parameter or transition is
 * logged and left out, while a document that yields no states gives null. Results are shared as
 * const, so several Animators can hold one controller while each keeps its own parameter values.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>
#include <mutex>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimJson.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace engine {

using ojson = nlohmann::ordered_json;  // "the first state listed" needs the file's order

// The pointer goes into states, so it is valid only while the controller lives and the vector is
// unchanged. Animator keeps its state pointer beside the shared_ptr that keeps it valid.
const AnimatorStateData* AnimatorController::FindState(const std::string& n) const {
  for (auto& s : states)
    if (s.name == n) return &s;
  return nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(const std::string& n) const {
  for (auto& p : parameters)
    if (p.name == n) return &p;
  return nullptr;
}

namespace {

using animjson::Num;
using animjson::Str;

bool TypeOf(const std::string& s, AnimatorParameter::Type& t) {
  if (s == "float") t = AnimatorParameter::Type::Float;
  else if (s == "int") t = AnimatorParameter::Type::Int;
  else if (s == "bool") t = AnimatorParameter::Type::Bool;
  else if (s == "trigger") t = AnimatorParameter::Type::Trigger;
  else return false;
  return true;
}

bool OpOf(const std::string& s, AnimatorCondition::Op& op) {
  using Op = AnimatorCondition::Op;
  if (s == "true") op = Op::True;
  else if (s == "false") op = Op::False;
  else if (s == ">") op = Op::Greater;
  else if (s == "<") op = Op::Less;
  else if (s == "==") op = Op::Equals;
  else if (s == "!=") op = Op::NotEqual;
  else return false;
  return true;
}

std::mutex g_cacheMutex;
std::unordered_map<std::string, std::shared_ptr<const AnimatorController>>& Cache() {
  static std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> cache;
  return cache;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const std::string& jsonText,
                                                                    const std::string& name) {
  // The last argument turns parse exceptions off, so malformed text comes back as a discarded
  // value, tested next.
  ojson doc = ojson::parse(jsonText, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Error("[Anim] controller " + name + ": not a JSON object; not loaded");
    return nullptr;
  }
  auto warn = [&](const std::string& what) { Log::Warning("[Anim] controller " + name + ": " + what); };
  auto skip = [&](const std::string& what) { warn(what + "; skipped"); };
  auto c = std::make_shared<AnimatorController>();
  c->name = name;
  try {
    c->skeleton = Str(doc, "skeleton", "");
    c->skin = Str(doc, "skin", "");
    if (doc.contains("parameters") && doc["parameters"].is_object())
      for (auto& [pname, pv] : doc["parameters"].items()) {
        AnimatorParameter p;
        p.name = pname;
        // Takes the short form, a plain type string, or an object with a type. Anything else gives
        // an empty type, which TypeOf refuses.
        std::string type = pv.is_string() ? pv.template get<std::string>() : pv.is_object() ? Str(pv, "type", "") : "";
        if (!TypeOf(type, p.type)) {
          skip("parameter '" + pname + "': type must be float, int, bool or trigger");
          continue;
        }
        if (pv.is_object() && pv.contains("default")) {
          auto& d = pv["default"];
          if (d.is_boolean())
            p.defaultValue = d.template get<bool>() ? 1 : 0;
          else if (d.is_number())
            p.defaultValue = d.template get<double>();
        }
        // A trigger starts unset whatever default the document gives, so it does not count as set
        // before SetTrigger.
        if (p.type == AnimatorParameter::Type::Trigger) p.defaultValue = 0;
        c->parameters.push_back(std::move(p));
      }
    if (doc.contains("states") && doc["states"].is_object())
      for (auto& [sname, sv] : doc["states"].items()) {
        if (!sv.is_object()) {
          skip("state '" + sname + "' is not an object");
          continue;
        }
        AnimatorStateData s;
        s.name = sname;
        s.clip = Str(sv, "clip", "");
        if (sv.contains("frames") && sv["frames"].is_array())
          for (auto& f : sv["frames"])
            if (f.is_string()) s.frames.push_back(f.template get<std::string>());
        if (!s.clip.empty() && !s.frames.empty()) warn("state '" + sname + "' has both a clip and frames; the clip is used");
        s.fps = Num(sv, "fps", 12);
        s.loop = animjson::Bool(sv, "loop", true);
        s.speed = Num(sv, "speed", 1);
        // NaN fails every < comparison, so it takes the isfinite test to catch it. A speed of 0 is
        // accepted and holds the state.
        if (!std::isfinite(s.speed) || s.speed < 0) {
          warn("state '" + sname + "': speed must be >= 0; 1 used");
          s.speed = 1;
        }
        c->states.push_back(std::move(s));
      }
    if (c->states.empty()) {
      Log::Error("[Anim] controller " + name + ": no states; not loaded");
      return nullptr;
    }
    // The check above guarantees that front() exists; ordered JSON makes it the first state in the
    // file.
    c->defaultState = Str(doc, "defaultState", c->states.front().name);
    if (!c->FindState(c->defaultState)) {
      warn("default state '" + c->defaultState + "' is not a state; '" + c->states.front().name + "' used");
      c->defaultState = c->states.front().name;
    }
    if (doc.contains("transitions") && doc["transitions"].is_array())
      for (auto& tv : doc["transitions"]) {
        if (!tv.is_object()) continue;
        AnimatorTransition t;
        t.from = Str(tv, "from", "");
        t.to = Str(tv, "to", "");
        std::string label = "transition '" + t.from + "' -> '" + t.to + "'";
        // All states are collected by now, so a transition may name one listed anywhere in the
        // file. Only from may be the wildcard.
        if ((t.from != "*" && !c->FindState(t.from)) || !c->FindState(t.to)) {
          skip(label + ": unknown state");
          continue;
        }
        t.exitTime = Num(tv, "exitTime", -1);
        t.duration = std::max(0.0f, Num(tv, "duration", 0));
        bool ok = true;
        if (tv.contains("conditions") && tv["conditions"].is_array())
          for (auto& cv : tv["conditions"]) {
            AnimatorCondition cond;
            cond.param = Str(cv, "param", "");
            if (cond.param.empty() || !OpOf(Str(cv, "op", "true"), cond.op)) {
              // The whole transition is dropped, since without this condition it would fire more
              // readily than written. The flag is needed because break leaves only the inner loop.
              skip(label + ": a condition needs a param and an op among true, false, >, <, ==, !=");
              ok = false;
              break;
            }
            // Without a number the value stays 0, so an op of > on hp then means hp above 0.
            if (cv.contains("value") && cv["value"].is_number()) cond.value = cv["value"].template get<double>();
            t.conditions.push_back(std::move(cond));
          }
        if (!ok) continue;
        // With neither, nothing would hold it back and it would fire as soon as its from state is
        // current.
        if (t.conditions.empty() && t.exitTime < 0) {
          skip(label + ": needs conditions or an exitTime");
          continue;
        }
        c->transitions.push_back(std::move(t));
      }
  } catch (const std::exception& e) {
    Log::Error("[Anim] controller " + name + ": " + e.what() + "; not loaded");
    return nullptr;
  }
  return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& assetPath) {
  {
    std::lock_guard lock(g_cacheMutex);
    auto it = Cache().find(assetPath);
    if (it != Cache().end()) return it->second;
  }
  // Reading and parsing run outside the lock, so they do not block other callers. Two threads may
  // parse the same path; the later one replaces the cache entry, and the earlier result lives on
  // with its holder. Failures are not cached, so the next call reads the file again.
  std::string text;
  if (!Assets::ReadText(assetPath, ".json", text)) {
    Log::Error("[Anim] controller '" + assetPath + "' not found under " + Assets::Root());
    return nullptr;
  }
  // The path becomes the controller's name, which Animator::SetController relies on to restore
  // runtimeController after a failed load.
  auto c = Parse(text, assetPath);
  if (c) {
    std::lock_guard lock(g_cacheMutex);
    Cache()[assetPath] = c;
  }
  return c;
}

// Animators keep the controllers they hold; only a later Load reads the file again.
void AnimatorController::ClearCache() {
  std::lock_guard lock(g_cacheMutex);
  Cache().clear();
}

}  // namespace engine
