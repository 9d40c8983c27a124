#pragma once
// Base of everything a level record places (pins, bars, liquids, traps, doors, treasure, characters,
// walls). It reads and writes the common keys of an object record and offers the record utilities that
// every kind uses for its own keys.
//
// Object records: every scalar is written as the decimal text of the number (a JSON string) and read by
// parsing, so a reader takes a JSON number or a numeric string alike. A missing or unparsable scalar, and
// one that is not finite ("nan", "1e999"), reads as 0; a flag is true only when it reads exactly 1. None
// of this logs: authored records are trusted to be sparse.
//
// Common keys: "obn" (resource name, read by the loader), "pos" (world position), "rot" (world Euler
// angles), "scl" (world scale, applied through ConvertScale), "arq" (this object's activation counts
// towards the level's required total).
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/level/ICollision2D.h"

namespace engine {
class BoxCollider2D;
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

// Level records and object records.
using JsonRecord = nlohmann::ordered_json;

class ObjectInGame : public engine::Component, public ICollision2D {
 public:
  engine::Handle<engine::Rigidbody2D> rb2d;
  engine::Handle<engine::GameObject> PointDrag;  // where ropes hook on (set in the template)
  bool activeRequired = false;
  // The template this object was built from ("PullBar" for "ObjectIngame/PullBar"); set by whoever
  // builds it from a record. ToJsonData writes it as "obn"; when empty the object's name stands in.
  std::string resourceName;

  // ICollision2D: each kind switches its own colliders (most leave these empty).
  void EnableCollision2D() override = 0;
  void DisableCollision2D() override = 0;

  // The player's action on this object took effect: report it when the level counts it.
  virtual void ActiveObject();
  // The object record; the inverse of LoadData (the level tool writes levels with it).
  virtual JsonRecord ToJsonData();
  // Applies an object record. Kinds call the base first, then read their own keys.
  virtual void LoadData(const JsonRecord& data);

  // The body moves down faster than 0.01 units per second.
  bool IsMoveDown() const;
  engine::Transform* GetPointDrag() const;
  bool ActiveRequired() const { return activeRequired; }
  // rb2d = the body on this object.
  void GetRef();

  // Authoring aid: logs which level assets place an object of this kind.
  void FindOnLevel();

  // ---- scalars ----
  // data[key], or a null value when data is no object or has no such key.
  static const JsonRecord& Get(const JsonRecord& data, std::string_view key);
  static float ToFloat(const JsonRecord& value);
  static int ToInt(const JsonRecord& value);  // truncated; out of int range reads 0
  static bool ToFlag(const JsonRecord& value) { return ToNumber(value) == 1.0; }
  static std::string ToText(const JsonRecord& value);  // a string as is, a number as its text, else ""
  static double ToNumber(const JsonRecord& value);
  static float GetFloat(const JsonRecord& data, std::string_view key) { return ToFloat(Get(data, key)); }
  static int GetInt(const JsonRecord& data, std::string_view key) { return ToInt(Get(data, key)); }
  static bool GetFlag(const JsonRecord& data, std::string_view key) { return ToFlag(Get(data, key)); }
  static std::string GetText(const JsonRecord& data, std::string_view key) { return ToText(Get(data, key)); }
  // Shortest text that reads back to the same float ("1.5", "-0.42", "2").
  static JsonRecord NumberText(float v);
  static JsonRecord NumberText(int v);
  static JsonRecord FlagText(bool v);  // "1" or "0"

  // ---- sub-records ----
  static JsonRecord SaveVector3(engine::Vec3 vec);
  static engine::Vec3 LoadVector3(const JsonRecord& json);
  static JsonRecord SaveSizeData(engine::Vec2 size);
  // A component whose magnitude is below the smallest positive float becomes that value, so nothing
  // gets an exactly zero size; negative sizes stay negative.
  static engine::Vec2 LoadSizeData(const JsonRecord& json);
  // Nothing (a null value) without a box.
  static JsonRecord SaveBoxData(const engine::BoxCollider2D* box);
  static void LoadBoxData(engine::BoxCollider2D* box, const JsonRecord& json);
  // Without a renderer: logs "Null sprite renderer: " + this object's name and answers null.
  JsonRecord SaveSpriteRendererData(const engine::SpriteRenderer* spr) const;
  static void LoadSpriteRendererData(engine::SpriteRenderer* spr, const JsonRecord& json);
  static JsonRecord ToJsonTrans(const engine::Transform& trans);
  static void LoadJsonTrans(engine::Transform& trans, const JsonRecord& json);
  // The local scale that gives lossyScale under transCheck's parent (z is 1 under a parent); lossyScale
  // itself at the root. A parent axis of zero scale keeps that component as given.
  static engine::Vec3 ConvertScale(engine::Vec3 lossyScale, const engine::Transform& transCheck);

  // ---- interactions ----
  // The interface on a touched collider's object, or on its body's object.
  template <class I>
  static I* FindOnTouched(const engine::Collider2D* touched) {
    engine::GameObject* own = nullptr;
    engine::GameObject* body = nullptr;
    TouchedObjects(touched, own, body);
    if (own)
      if (I* i = own->GetComponent<I>()) return i;
    if (body && body != own) return body->GetComponent<I>();
    return nullptr;
  }
  static void TouchedObjects(const engine::Collider2D* touched, engine::GameObject*& own,
                             engine::GameObject*& body);

 protected:
  // The object's name without a trailing engine copy suffix " (n)" (n digits); renames the object to it.
  // Any other bracket is part of the name ("Rock(big)").
  std::string CleanName();
};

}  // namespace game
