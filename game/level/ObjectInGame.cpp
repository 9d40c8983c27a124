/*
 * Translates between object records and live transforms, colliders and renderers. Loaders fetch
 * each key through a lookup that answers a shared null when it is missing, and the number readers
 * turn whatever they cannot use into 0, so a sparse record loads without error checks. Savers
 * write the same keys back as text, undoing the adjustments made on loading. Scale is recorded in
 * world terms and converted against the parent, so a parent has to be in place before its children
 * are loaded.
 */
#include "game/level/ObjectInGame.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Logs.h"
#include "game/data/LevelHardData.h"
#include "game/level/JsonDefined.h"

namespace game {

namespace {

// One lasting null, so that Get can answer a reference even when there is nothing to refer to.
// Lookups can be chained through it: a missing "pos" gives null, and its missing x gives null
// again.
const JsonRecord& NullRecord() {
  static const JsonRecord null;
  return null;
}

// Whitespace around the number is allowed, as the authoring tool's number reader allows it.
bool ParseNumber(std::string_view s, double& out) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  // from_chars takes a minus sign but no plus sign, so "+5" would fail without this.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be used up: "12px" stops at the p and is refused instead of reading as 12.
  // A value too large for a double, such as "1e999", fails through ec.
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  out = v;
  return true;
}

}  // namespace

// ---- scalars ----

const JsonRecord& ObjectInGame::Get(const JsonRecord& data, std::string_view key) {
  // The answer refers into data or to the shared null and is not a copy, so data must outlive it
  // and stay unchanged while it is used.
  if (!data.is_object()) return NullRecord();
  auto it = data.find(key);
  return it == data.end() ? NullRecord() : *it;
}

// Every numeric reader goes through here. Null, lists, objects and booleans all give 0, so a JSON
// true does not count as a set flag; only the number 1 or a text such as "1" does.
double ObjectInGame::ToNumber(const JsonRecord& value) {
  double v = 0;
  if (value.is_number())
    v = value.get<double>();
  else if (!value.is_string() || !ParseNumber(value.get_ref<const std::string&>(), v))
    return 0;
  // The parser accepts "nan" and "inf" as valid numbers, so they have to be filtered out after it.
  return std::isfinite(v) ? v : 0;
}

float ObjectInGame::ToFloat(const JsonRecord& value) {
  double v = ToNumber(value);
  // Too big for a float reads as unparsable, like "1e999".
  if (std::fabs(v) > double(std::numeric_limits<float>::max())) return 0;
  return static_cast<float>(v);
}

int ObjectInGame::ToInt(const JsonRecord& value) {
  // Truncation goes toward zero, so 2.9 gives 2 and -2.9 gives -2. The range is tested before the
  // cast because converting a double that does not fit an int is undefined.
  double v = std::trunc(ToNumber(value));
  if (v < double(INT_MIN) || v > double(INT_MAX)) return 0;
  return static_cast<int>(v);
}

std::string ObjectInGame::ToText(const JsonRecord& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer()) return value.dump();
  // The shortest form that reads back to the same double is written, so a JSON 2.0 becomes "2". At
  // most 24 characters are needed, which fits the buffer.
  if (value.is_number_float()) {
    double d = value.get<double>();
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
    return ec == std::errc() ? std::string(buf, end) : std::string();
  }
  return "";
}

JsonRecord ObjectInGame::NumberText(float v) {
  // Infinity and NaN are written as 0, the value the readers would make of them anyway.
  if (!std::isfinite(v)) v = 0;
  if (v == 0) v = 0;  // no "-0"
  char buf[32];
  // The float overload matters here: 0.1f gives "0.1", while the same value widened to a double
  // would give a long tail of digits.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? JsonRecord(std::string(buf, end)) : JsonRecord("0");
}

JsonRecord ObjectInGame::NumberText(int v) { return JsonRecord(std::to_string(v)); }

JsonRecord ObjectInGame::FlagText(bool v) { return NumberText(v ? 1 : 0); }

// ---- sub-records ----

JsonRecord ObjectInGame::SaveVector3(engine::Vec3 vec) {
  JsonRecord j = JsonRecord::object();
  j[JsonDefined::X] = NumberText(vec.x);
  j[JsonDefined::Y] = NumberText(vec.y);
  j[JsonDefined::Z] = NumberText(vec.z);
  return j;
}

engine::Vec3 ObjectInGame::LoadVector3(const JsonRecord& json) {
  // A missing vector gives 0 on all three axes, and a missing axis gives 0 for that axis alone.
  return {GetFloat(json, JsonDefined::X), GetFloat(json, JsonDefined::Y), GetFloat(json, JsonDefined::Z)};
}

JsonRecord ObjectInGame::SaveSizeData(engine::Vec2 size) {
  // The smallest size LoadSizeData makes of a zero reads back from "0" too: write what the author wrote.
  constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
  // A size written as "0" loads as about 1.4e-45 and is saved as "0" again, so loading and saving
  // does not change the record.
  auto unfix = [](float v) { return std::fabs(v) <= kEpsilon ? 0.0f : v; };
  JsonRecord j = JsonRecord::object();
  j[JsonDefined::X] = NumberText(unfix(size.x));
  j[JsonDefined::Y] = NumberText(unfix(size.y));
  return j;
}

engine::Vec2 ObjectInGame::LoadSizeData(const JsonRecord& json) {
  constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
  // No float lies between 0 and the smallest positive one, so this test catches exactly zero, of
  // either sign, and turns it positive.
  auto fix = [](float v) { return std::fabs(v) < kEpsilon ? kEpsilon : v; };
  return {fix(GetFloat(json, JsonDefined::X)), fix(GetFloat(json, JsonDefined::Y))};
}

JsonRecord ObjectInGame::SaveBoxData(const engine::BoxCollider2D* box) {
  if (!box) return nullptr;
  JsonRecord j = JsonRecord::object();
  // The offset takes the same path as a size, so a zero offset is held as the tiny value once
  // loaded and is written back as "0".
  j[JsonDefined::Offset] = SaveSizeData(box->offset());
  j[JsonDefined::Size] = SaveSizeData(box->size());
  j[JsonDefined::Enabled] = FlagText(box->enabled());
  return j;
}

// A missing record does not leave the box as the template made it: its size becomes the tiny
// minimum and it is switched off.
void ObjectInGame::LoadBoxData(engine::BoxCollider2D* box, const JsonRecord& json) {
  if (!box) return;
  box->SetOffset(LoadSizeData(Get(json, JsonDefined::Offset)));
  box->SetSize(LoadSizeData(Get(json, JsonDefined::Size)));
  box->SetEnabled(GetFlag(json, JsonDefined::Enabled));
}

JsonRecord ObjectInGame::SaveSpriteRendererData(const engine::SpriteRenderer* spr) const {
  if (!spr) {
    Logs::LogError("[ObjectInGame] Null sprite renderer: " + name());
    return nullptr;
  }
  JsonRecord j = JsonRecord::object();
  j[JsonDefined::Size] = SaveSizeData(spr->size);
  j[JsonDefined::LayerName] = spr->sortingLayerName;
  j[JsonDefined::OrderInLayer] = NumberText(spr->sortingOrder);
  return j;
}

void ObjectInGame::LoadSpriteRendererData(engine::SpriteRenderer* spr, const JsonRecord& json) {
  if (!spr) return;
  // All three fields are overwritten, so a null record gives the tiny size, an empty layer name
  // and order 0.
  spr->size = LoadSizeData(Get(json, JsonDefined::Size));
  spr->sortingLayerName = GetText(json, JsonDefined::LayerName);
  spr->sortingOrder = GetInt(json, JsonDefined::OrderInLayer);
}

JsonRecord ObjectInGame::ToJsonTrans(const engine::Transform& trans) {
  JsonRecord j = JsonRecord::object();
  j[JsonDefined::Position] = SaveVector3(trans.position());
  j[JsonDefined::Rotation] = SaveVector3(trans.eulerAngles());
  j[JsonDefined::Scale] = SaveVector3(trans.lossyScale());
  return j;
}

void ObjectInGame::LoadJsonTrans(engine::Transform& trans, const JsonRecord& json) {
  trans.SetPosition(LoadVector3(Get(json, JsonDefined::Position)));
  trans.SetEulerAngles(LoadVector3(Get(json, JsonDefined::Rotation)));
  // The recorded scale is a world scale, so the parent must already have its final scale here;
  // changing it later would change the result.
  trans.SetLocalScale(ConvertScale(LoadVector3(Get(json, JsonDefined::Scale)), trans));
}

engine::Vec3 ObjectInGame::ConvertScale(engine::Vec3 lossyScale, const engine::Transform& transCheck) {
  const engine::Transform* parent = transCheck.parent();
  if (!parent) return lossyScale;
  engine::Vec3 ps = parent->lossyScale();
  auto div = [](float a, float b) {
    float r = a / b;
    // A wanted scale of 2 under a parent scale of 4 gives 0.5. When the parent axis is practically
    // zero the quotient is thrown away and 2 is used as it is.
    return std::fabs(b) > 1e-9f && std::isfinite(r) ? r : a;
  };
  return {div(lossyScale.x, ps.x), div(lossyScale.y, ps.y), 1};
}

// ---- the object ----

void ObjectInGame::ActiveObject() {
  // Nothing here stops a second report; each call sends the event again, so a caller that must
  // report once keeps its own flag, as PullBar::MoveOut does.
  if (!activeRequired) return;
  EventDispatcher::Instance().Dispatch(EventKey::ActiveObject(gameObject(), true));
}

// "PullBar (12)" becomes "PullBar". Only the last suffix goes, so "A (1) (2)" becomes "A (1)".
std::string ObjectInGame::CleanName() {
  std::string n = name();
  // " (12)" at the very end, with something before it.
  if (n.size() >= 5 && n.back() == ')') {
    size_t open = n.rfind(" (");
    // Needs at least one character before the bracket and one inside it: " (1)" alone and "Rock
    // ()" both stay as they are.
    if (open != std::string::npos && open > 0 && open + 3 < n.size()) {
      bool digits = true;
      for (size_t i = open + 2; i + 1 < n.size(); ++i)
        digits = digits && std::isdigit(static_cast<unsigned char>(n[i]));
      if (digits) {
        n.erase(open);
        gameObject()->SetName(n);
      }
    }
  }
  return n;
}

JsonRecord ObjectInGame::ToJsonData() {
  JsonRecord j = JsonRecord::object();
  // Called even when resourceName will be written instead, so saving an object can also rename it.
  const std::string cleaned = CleanName();
  j[JsonDefined::ObjectName] = resourceName.empty() ? cleaned : resourceName;
  j[JsonDefined::Position] = SaveVector3(transform().position());
  j[JsonDefined::Rotation] = SaveVector3(transform().eulerAngles());
  j[JsonDefined::Scale] = SaveVector3(transform().lossyScale());
  j[JsonDefined::ActiveRequired] = FlagText(activeRequired);
  return j;
}

// Every common key is applied, present or not: without "pos" the object goes to the origin, and
// without "scl" its x and y scale become 0. Nothing falls back to the template's values.
void ObjectInGame::LoadData(const JsonRecord& data) {
  transform().SetPosition(LoadVector3(Get(data, JsonDefined::Position)));
  transform().SetEulerAngles(LoadVector3(Get(data, JsonDefined::Rotation)));
  transform().SetLocalScale(ConvertScale(LoadVector3(Get(data, JsonDefined::Scale)), transform()));
  activeRequired = GetFlag(data, JsonDefined::ActiveRequired);
}

bool ObjectInGame::IsMoveDown() const {
  engine::Rigidbody2D* rb = rb2d.Get();
  return rb && rb->velocity().y < -0.01f;
}

engine::Transform* ObjectInGame::GetPointDrag() const {
  engine::GameObject* p = PointDrag.Get();
  return p ? &p->transform() : nullptr;
}

void ObjectInGame::GetRef() { rb2d = GetComponent<engine::Rigidbody2D>(); }

void ObjectInGame::TouchedObjects(const engine::Collider2D* touched, engine::GameObject*& own,
                                  engine::GameObject*& body) {
  // Both answers are cleared first, so the early return leaves no stale pointers. With a body on
  // the collider's own object the two are equal, which FindOnTouched allows for.
  own = nullptr;
  body = nullptr;
  if (!touched) return;
  own = touched->gameObject();
  if (engine::Rigidbody2D* rb = touched->attachedRigidbody()) body = rb->gameObject();
}

void ObjectInGame::FindOnLevel() {
  const std::string type = engine::ComponentRegistry::NameOf(*this);
  // Only hits are remembered; a name whose template lacks the type is searched again the next time
  // it turns up.
  std::set<std::string> kinds;  // object names whose template carries this type
  auto carries = [&](const std::string& obn) {
    if (kinds.count(obn)) return true;
    auto tmpl = engine::Resources::LoadJson("ObjectIngame/" + obn);
    if (!tmpl) return false;
    // The type may sit anywhere in the template's tree.
    std::vector<const JsonRecord*> stack{tmpl.get()};
    // Walks the tree with a list of its own instead of recursion. The pointers refer into the
    // template, which tmpl keeps alive until the search ends.
    while (!stack.empty()) {
      const JsonRecord* node = stack.back();
      stack.pop_back();
      for (const auto& c : Get(*node, "components"))
        if (GetText(c, "type") == type) {
          kinds.insert(obn);
          return true;
        }
      const JsonRecord& children = Get(*node, "children");
      if (children.is_array())
        for (const auto& ch : children) stack.push_back(&ch);
    }
    return false;
  };
  std::vector<std::string> levels;
  // Levels are numbered from 1 without gaps ("Lv_001", "Lv_002"): the first missing path ends the
  // scan, while one that exists but does not load is only skipped.
  for (int i = 1;; ++i) {
    char path[48];
    std::snprintf(path, sizeof path, "LevelsHardData/Lv_%03d", i);
    if (!engine::Resources::Exists(path)) break;
    auto asset = LevelHardData::Load(path);
    if (!asset) continue;
    // With exceptions off, broken text gives a discarded value. Get treats that as no object, so
    // the level fails the list test below and is passed over.
    JsonRecord record = JsonRecord::parse(asset->OutputData(), nullptr, false);
    const JsonRecord& dat = Get(record, JsonDefined::Data);
    if (!dat.is_array()) continue;
    for (const auto& obj : dat)
      if (carries(GetText(obj, JsonDefined::ObjectName))) {
        levels.push_back(asset->name);
        // One match is enough, so a level is listed once however many such objects it holds.
        break;
      }
  }
  std::string line = Logs::Format("Load object {0} (type {1}) on {2} level:", name(), type, levels.size());
  line += "\nLevels: ";
  for (size_t i = 0; i < levels.size(); ++i) line += (i ? ", " : "") + levels[i];
  Logs::Log(line);
}

}  // namespace game
