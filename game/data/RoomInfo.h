#pragma once
// One room of the home and its decoration slots. Slot identities run 0, 1, 2... in the order the
// frontier opens them.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/data/BasicInfo.h"
#include "game/data/DecorationInfo.h"

namespace game {

class RoomInfo : public BasicInfo {
 public:
  std::vector<DecorationInfo> decorations;

  const std::vector<DecorationInfo>& Decorations() const { return decorations; }
  int NumberDeco() const { return static_cast<int>(decorations.size()); }
  // First slot with that identity, in catalogue order; null when none.
  const DecorationInfo* GetDecoration(int idDecoration) const;

  // Bad slots are logged and left out; a bad room record itself throws JsonFields::Error.
  void FromJson(const nlohmann::json& in, const std::string& path);
};

}  // namespace game
