#pragma once
// A rope-hung object: a root holding one hung level object and one or more Rope children. Its record adds
// "rps" (one transform record per rope child, in child order; ropes beyond the list are switched off) and
// "mob" (the hung object's whole record, read by the hung object's own LoadData).
#include <vector>

#include "engine/core/Object.h"
#include "game/level/ObjectInGame.h"

namespace game {

class Rope;

class ObjectInGameRope : public ObjectInGame {
 public:
  engine::Handle<ObjectInGame> objectArchon;  // the hung object
  std::vector<engine::Handle<Rope>> ropes;

  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  JsonRecord ToJsonData() override;
  void LoadData(const JsonRecord& data) override;
  // Hooks a root that no record loaded (placed straight from a template).
  void Start() override;

  // ropes = the active Rope descendants; objectArchon = the first level object below the root; each rope
  // is hooked onto it.
  void GetRef();

 private:
  ObjectInGame* FindArchon() const;
};

}  // namespace game
