#pragma once
// A stored room: its slots, created as they are first asked for.
#include <deque>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/data/DataDecoration.h"

namespace game {

class RoomDecorations {
 public:
  int id = 0;                       // room identity
  std::deque<DataDecoration> des;   // slots

  RoomDecorations() = default;
  explicit RoomDecorations(int room) : id(room) {}

  int Identity() const { return id; }
  std::deque<DataDecoration>& Decorations() { return des; }
  const std::deque<DataDecoration>& Decorations() const { return des; }
  // The slot entry; appended as {id, -1} when missing.
  DataDecoration& GetDecoration(int idDecoration);

  void ToJson(nlohmann::ordered_json& out) const;  // {"id","des"}
  void FromJson(const nlohmann::json& in, const std::string& path);
};

}  // namespace game
