// Authored fields of the render components, for templates.
#include <nlohmann/json.hpp>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

namespace {
// Accepts integers as well as fractions, but no booleans or numeric strings, and refuses NaN and
// infinity. The output changes only on success, which the readers below rely on when they pass in
// a field that already holds a default.
bool ReadFloat(const nlohmann::json& j, float& out) {
  if (!j.is_number()) return false;
  double v = j.get<double>();
  if (!std::isfinite(v)) return false;
  out = float(v);
  return true;
}

// 2, [1, 3] or {"min": 1, "max": 3}.
bool ReadRange(const nlohmann::json& j, ParticleRange& out) {
  // The three forms are tried in turn into locals, so a value that fits none of them leaves the
  // range as it was.
  float a = 0, b = 0;
  if (ReadFloat(j, a)) {
    out = ParticleRange(a);
    return true;
  }
  if (j.is_array() && j.size() == 2 && ReadFloat(j[0], a) && ReadFloat(j[1], b)) {
    // Sorted, so that min never exceeds max: [3, 1] reads as 1 to 3.
    out = ParticleRange(std::min(a, b), std::max(a, b));
    return true;
  }
  // Both keys are checked before they are indexed, because operator[] on a const json object must
  // not be given a missing key. An object with only one bound is refused.
  if (j.is_object() && j.contains("min") && j.contains("max") && ReadFloat(j["min"], a) && ReadFloat(j["max"], b)) {
    out = ParticleRange(std::min(a, b), std::max(a, b));
    return true;
  }
  return false;
}

// [{"time": 0, "count": 20, "cycles": 1, "repeatInterval": 0.1}, ...] or [[time, count], ...].
bool ReadBursts(const nlohmann::json& j, std::vector<ParticleBurst>& out) {
  if (!j.is_array()) return false;
  // Entries are gathered aside and moved over at the end, so one bad entry rejects the whole list
  // and keeps the earlier bursts. An empty array is valid and clears them.
  std::vector<ParticleBurst> list;
  for (const auto& e : j) {
    // Keys left out of an object keep the defaults of ParticleBurst: {"time": 0.5} means 10
    // particles, once, half a second into the cycle.
    ParticleBurst b;
    if (e.is_array()) {
      // The short form takes exactly two elements, and the count must be written as an integer:
      // [0, 20] is read, [0, 20.0] is refused.
      if (e.size() != 2 || !ReadFloat(e[0], b.time) || !e[1].is_number_integer()) return false;
      b.count = e[1].get<int>();
    } else if (e.is_object()) {
      if (e.contains("time") && !ReadFloat(e["time"], b.time)) return false;
      if (e.contains("count")) {
        if (!e["count"].is_number_integer()) return false;
        b.count = e["count"].get<int>();
      }
      if (e.contains("cycles")) {
        if (!e["cycles"].is_number_integer()) return false;
        b.cycles = e["cycles"].get<int>();
      }
      if (e.contains("repeatInterval") && !ReadFloat(e["repeatInterval"], b.repeatInterval)) return false;
    } else {
      return false;
    }
    // A count of 0 is allowed, but a burst has to run at least one cycle.
    if (b.count < 0 || b.cycles < 1) return false;
    list.push_back(b);
  }
  out = std::move(list);
  return true;
}

// A number, "Everything", "Nothing", "Default|Water", or ["Default", "Water"].
bool ReadLayerMask(const nlohmann::json& j, uint32_t& out) {
  if (j.is_number_integer()) {
    int64_t v = j.get<int64_t>();
    // Admits both the signed and the unsigned spelling of a 32-bit mask, so -1 and 4294967295 give
    // the same bits.
    if (v < INT32_MIN || v > int64_t(UINT32_MAX)) return false;
    out = uint32_t(v);  // -1 is every layer
    return true;
  }
  std::vector<std::string> names;
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    // These two words count only as the whole string; inside a list or between bars they are
    // looked up like any other layer name.
    if (s == "Everything") {
      out = Layers::kAll;
      return true;
    }
    if (s == "Nothing") {
      out = 0;
      return true;
    }
    size_t start = 0;
    // The <= lets the last piece through and keeps empty ones: "Default|Water" is cut at 7 and at
    // its end, 13, after which start is 14 and the loop stops. "Default|" gives "Default" and an
    // empty name.
    while (start <= s.size()) {
      size_t bar = s.find('|', start);
      if (bar == std::string::npos) bar = s.size();
      names.push_back(s.substr(start, bar - start));
      start = bar + 1;
    }
  } else if (j.is_array()) {
    for (const auto& e : j) {
      if (!e.is_string()) return false;
      names.push_back(e.get<std::string>());
    }
  } else {
    return false;
  }
  // Built aside, so a single unknown name refuses the whole mask and leaves the old one. An empty
  // array passes and gives 0, the same as "Nothing".
  uint32_t mask = 0;
  for (const std::string& n : names) {
    int layer = Layers::NameToLayer(n);
    if (layer < 0) return false;
    // Layer 4 adds 16. Naming a layer twice changes nothing, and the unsigned 1 keeps a shift by
    // 31 well defined.
    mask |= 1u << layer;
  }
  out = mask;
  return true;
}

// [x, y, w, h] or {"x", "y", "w", "h"} in 0..1 of the screen.
bool ReadViewport(const nlohmann::json& j, Rect& out) {
  // Starts from the current viewport, so the object form can change part of it: {"w": 0.5} keeps
  // x, y and h. The array form has to give all four.
  Rect r = out;
  if (j.is_array()) {
    if (j.size() != 4 || !ReadFloat(j[0], r.x) || !ReadFloat(j[1], r.y) || !ReadFloat(j[2], r.w) ||
        !ReadFloat(j[3], r.h))
      return false;
  } else if (j.is_object()) {
    // The pointers aim into the local copy, so a bad value after a good one still leaves the
    // caller's rectangle whole. Keys other than these four are ignored.
    for (auto [key, field] : {std::pair{"x", &r.x}, {"y", &r.y}, {"w", &r.w}, {"h", &r.h}})
      if (j.contains(key) && !ReadFloat(j[key], *field)) return false;
  } else {
    return false;
  }
  // Zero width or height passes; only negative sizes are refused.
  if (r.w < 0 || r.h < 0) return false;
  out = r;
  return true;
}
}  // namespace

// The strings are the keys that templates use, so renaming one breaks the templates that set it,
// while a member can be renamed freely as long as its pointer here follows. Custom is used where a
// key accepts several JSON forms, and its lambda returns the reader's verdict.
PT_REGISTER_COMPONENT(Camera, [](auto& f) {
  f.Field("orthographicSize", &Camera::orthographicSize);
  f.Field("depth", &Camera::depth);
  f.Custom("cullingMask", [](Camera& c, const nlohmann::json& j) { return ReadLayerMask(j, c.cullingMask); });
  f.Field("clearColor", &Camera::clearColor);
  f.Field("backgroundColor", &Camera::backgroundColor);
  f.Custom("viewport", [](Camera& c, const nlohmann::json& j) { return ReadViewport(j, c.viewport); });
});

// The sorting, visibility and mask keys are listed once here, and the drawable components below
// take them over through Inherit. A key added here therefore reaches each of those.
PT_REGISTER_COMPONENT(Renderable, [](auto& f) {
  f.Field("sortingLayerName", &Renderable::sortingLayerName);
  f.Field("sortingOrder", &Renderable::sortingOrder);
  f.Field("visible", &Renderable::visible);
  // Templates give enum values by name, so the numbers behind them may change. A new enum value
  // can't be named in a template until it is added to its table.
  f.Enum("maskInteraction", &Renderable::maskInteraction,
         {{"None", SpriteMaskInteraction::None},
          {"VisibleInsideMask", SpriteMaskInteraction::VisibleInsideMask},
          {"VisibleOutsideMask", SpriteMaskInteraction::VisibleOutsideMask}});
});

// Inherit brings in the Renderable keys, so only what the sprite adds is listed.
PT_REGISTER_COMPONENT(SpriteRenderer, [](auto& f) {
  f.Inherit(TypeTag<Renderable>{});
  f.Field("sprite", &SpriteRenderer::sprite);
  f.Field("color", &SpriteRenderer::color);
  f.Field("flipX", &SpriteRenderer::flipX);
  f.Field("flipY", &SpriteRenderer::flipY);
  f.Enum("drawMode", &SpriteRenderer::drawMode,
         {{"Simple", SpriteDrawMode::Simple}, {"Sliced", SpriteDrawMode::Sliced}});
  f.Field("size", &SpriteRenderer::size);
  f.Field("pivot", &SpriteRenderer::pivot);
  f.Field("border", &SpriteRenderer::border);
  f.Field("greyScale", &SpriteRenderer::greyScale);
});

// The two widths and two colours are separate keys for the start and the end of the line, with
// widthMultiplier beside them as a key of its own.
PT_REGISTER_COMPONENT(LineRenderer, [](auto& f) {
  f.Inherit(TypeTag<Renderable>{});
  f.Field("positions", &LineRenderer::positions);
  f.Field("useWorldSpace", &LineRenderer::useWorldSpace);
  f.Field("loop", &LineRenderer::loop);
  f.Field("startWidth", &LineRenderer::startWidth);
  f.Field("endWidth", &LineRenderer::endWidth);
  f.Field("widthMultiplier", &LineRenderer::widthMultiplier);
  f.Field("startColor", &LineRenderer::startColor);
  f.Field("endColor", &LineRenderer::endColor);
  f.Field("numCapVertices", &LineRenderer::numCapVertices);
});

// Shares the width, colour and cap keys of LineRenderer by name, but each is bound to a
// TrailRenderer member, so a change to one list doesn't carry over to the other. There is no
// positions key here.
PT_REGISTER_COMPONENT(TrailRenderer, [](auto& f) {
  f.Inherit(TypeTag<Renderable>{});
  f.Field("time", &TrailRenderer::time);
  f.Field("minVertexDistance", &TrailRenderer::minVertexDistance);
  f.Field("startWidth", &TrailRenderer::startWidth);
  f.Field("endWidth", &TrailRenderer::endWidth);
  f.Field("widthMultiplier", &TrailRenderer::widthMultiplier);
  f.Field("startColor", &TrailRenderer::startColor);
  f.Field("endColor", &TrailRenderer::endColor);
  f.Field("emitting", &TrailRenderer::emitting);
  f.Field("numCapVertices", &TrailRenderer::numCapVertices);
});

PT_REGISTER_COMPONENT(TextMesh, [](auto& f) {
  f.Inherit(TypeTag<Renderable>{});
  f.Field("text", &TextMesh::text);
  f.Field("term", &TextMesh::term);
  f.Enum("fontStyle", &TextMesh::fontStyle,
         {{"Bold", FontStyle::Bold}, {"Regular", FontStyle::Regular}, {"Title", FontStyle::Title},
          {"Body", FontStyle::Body}});
  f.Field("characterSize", &TextMesh::characterSize);
  // The nine names pair three rows with three columns. This key is separate from alignment below,
  // which has only the horizontal choice.
  f.Enum("anchor", &TextMesh::anchor,
         {{"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
          {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
          {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
          {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
          {"LowerRight", TextAnchor::LowerRight}});
  f.Enum("alignment", &TextMesh::alignment,
         {{"Left", HAlign::Left}, {"Center", HAlign::Center}, {"Right", HAlign::Right}});
  f.Field("color", &TextMesh::color);
  f.Field("outlineWidth", &TextMesh::outlineWidth);
  f.Field("outlineColor", &TextMesh::outlineColor);
});

// The public settings of ParticleSystem each have a key here, so a new one has to be added by hand
// to be authorable. Playback state such as the cycle time has none.
PT_REGISTER_COMPONENT(ParticleSystem, [](auto& f) {
  f.Inherit(TypeTag<Renderable>{});
  f.Field("duration", &ParticleSystem::duration);
  f.Field("looping", &ParticleSystem::looping);
  f.Field("playOnAwake", &ParticleSystem::playOnAwake);
  f.Field("startDelay", &ParticleSystem::startDelay);
  // The four start values go through ReadRange, so a plain 2 gives every particle the same value
  // and [1, 3] lets each pick its own.
  f.Custom("startLifetime", [](ParticleSystem& p, const nlohmann::json& j) { return ReadRange(j, p.startLifetime); });
  f.Custom("startSpeed", [](ParticleSystem& p, const nlohmann::json& j) { return ReadRange(j, p.startSpeed); });
  f.Custom("startSize", [](ParticleSystem& p, const nlohmann::json& j) { return ReadRange(j, p.startSize); });
  f.Custom("startRotation", [](ParticleSystem& p, const nlohmann::json& j) { return ReadRange(j, p.startRotation); });
  f.Field("startColor", &ParticleSystem::startColor);
  f.Field("gravityModifier", &ParticleSystem::gravityModifier);
  f.Enum("simulationSpace", &ParticleSystem::simulationSpace,
         {{"Local", ParticleSimulationSpace::Local}, {"World", ParticleSimulationSpace::World}});
  f.Field("useUnscaledTime", &ParticleSystem::useUnscaledTime);
  f.Field("maxParticles", &ParticleSystem::maxParticles);
  f.Field("rateOverTime", &ParticleSystem::rateOverTime);
  // A list in the template replaces the existing bursts as a whole; nothing is merged entry by
  // entry.
  f.Custom("bursts", [](ParticleSystem& p, const nlohmann::json& j) { return ReadBursts(j, p.bursts); });
  f.Enum("shape", &ParticleSystem::shape,
         {{"Circle", ParticleShape::Circle}, {"Cone", ParticleShape::Cone}, {"Box", ParticleShape::Box}});
  f.Field("shapeRadius", &ParticleSystem::shapeRadius);
  f.Field("shapeAngle", &ParticleSystem::shapeAngle);
  f.Field("shapeBoxSize", &ParticleSystem::shapeBoxSize);
  f.Field("radiusThickness", &ParticleSystem::radiusThickness);
  f.Field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
  f.Field("colorOverLifetimeStart", &ParticleSystem::colorOverLifetimeStart);
  f.Field("colorOverLifetimeEnd", &ParticleSystem::colorOverLifetimeEnd);
  f.Field("sprite", &ParticleSystem::sprite);
  f.Field("additive", &ParticleSystem::additive);
  f.Field("seed", &ParticleSystem::seed);
});

// Has no Inherit line, unlike the drawables above, so the plain sortingLayerName and sortingOrder
// keys are not registered here. It names a front and a back pair instead, next to the
// isCustomRangeActive switch.
PT_REGISTER_COMPONENT(SpriteMask, [](auto& f) {
  f.Field("sprite", &SpriteMask::sprite);
  f.Field("size", &SpriteMask::size);
  f.Field("pivot", &SpriteMask::pivot);
  f.Field("isCustomRangeActive", &SpriteMask::isCustomRangeActive);
  f.Field("frontSortingLayerName", &SpriteMask::frontSortingLayerName);
  f.Field("frontSortingOrder", &SpriteMask::frontSortingOrder);
  f.Field("backSortingLayerName", &SpriteMask::backSortingLayerName);
  f.Field("backSortingOrder", &SpriteMask::backSortingOrder);
});

}  // namespace engine
