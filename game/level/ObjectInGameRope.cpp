/*
 * Loads, hooks and saves an object that hangs from ropes. LoadData places the root, the ropes and
 * the hung object in turn, then GetRef collects the references and ties each rope to this root.
 * Start does that last step for roots that were not loaded from a record.
 */
#include "game/level/ObjectInGameRope.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "game/level/JsonDefined.h"
#include "game/level/Rope.h"

namespace game {

// The search can return this component itself, so it is passed over.
ObjectInGame* ObjectInGameRope::FindArchon() const {
  for (ObjectInGame* o : GetComponentsInChildren<ObjectInGame>())
    if (o != this) return o;
  return nullptr;
}

void ObjectInGameRope::LoadData(const JsonRecord& data) {
  ObjectInGame::LoadData(data);
  const JsonRecord& rps = Get(data, JsonDefined::Ropes);
  const size_t entries = rps.is_array() ? rps.size() : 0;
  std::vector<Rope*> children = GetComponentsInChildren<Rope>();
  for (size_t i = 0; i < children.size(); ++i) {
    Rope* rope = children[i];
    if (i < entries)
      LoadJsonTrans(rope->transform(), rps[i]);
    else if (rope->gameObject() != gameObject())
      rope->gameObject()->SetActive(false);
  }
  if (ObjectInGame* hung = FindArchon()) hung->LoadData(Get(data, JsonDefined::MainObject));
  // Must come last, so that surplus ropes are already off and the rest are in place when they are
  // hooked.
  GetRef();
}

void ObjectInGameRope::GetRef() {
  ObjectInGame::GetRef();
  ropes.clear();
  for (Rope* r : GetComponentsInChildren<Rope>()) ropes.emplace_back(r);
  objectArchon = FindArchon();
  for (auto& h : ropes)
    if (Rope* r = h.Get()) r->Initialized(this);
}

void ObjectInGameRope::Start() {
  if (!objectArchon && ropes.empty()) GetRef();
}

JsonRecord ObjectInGameRope::ToJsonData() {
  JsonRecord j = ObjectInGame::ToJsonData();
  JsonRecord list = JsonRecord::array();
  for (Rope* r : GetComponentsInChildren<Rope>()) list.push_back(ToJsonTrans(r->transform()));
  j[JsonDefined::Ropes] = std::move(list);
  ObjectInGame* hung = objectArchon.Get();
  if (!hung) hung = FindArchon();
  if (hung) j[JsonDefined::MainObject] = hung->ToJsonData();
  return j;
}

}  // namespace game
