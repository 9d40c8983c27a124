#pragma once
// Rewarded videos watched towards one hero skin (keyed by the skin id alone).
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace game {

struct WatchDataInfo {
  int id = 0;  // written 0
  int cs = 0;  // skin id
  int tw = 0;  // videos watched

  WatchDataInfo() = default;
  explicit WatchDataInfo(int skin) : id(0), cs(skin), tw(0) {}

  int Identity() const { return id; }
  int SkinIndex() const { return cs; }
  int TimeWatched() const { return tw; }

  void ToJson(nlohmann::ordered_json& out) const;  // {"id","cs","tw"}
  void FromJson(const nlohmann::json& in, const std::string& path);
};

}  // namespace game
