// Layouts compared: a mirrored or shifted copy of a level is the same layout, another level is not, and
// no two shipped levels repeat each other.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "tools/leveltool/LevelLayout.h"
#include "tools/leveltool/LevelTool.h"

namespace {

using nlohmann::json;
using tools::LayoutCompare;

// Loads shipped levels as JSON, makes changed copies of them and checks how alike the layout
// comparison finds them. Record unpacks a level, Moved rewrites the positions in a copy, and
// Layout turns a record into the form that LayoutCompare measures. Likeness at or above kSameAbove
// counts as the same layout. The same limit is then used over the whole folder of shipped levels,
// and broken records are fed in to see them refused.
json Record(const std::string& level) {
  std::ifstream in(engine::Assets::Root() + "/LevelsHardData/" + level + ".json");
  std::ostringstream s;
  s << in.rdbuf();
  std::string record, error;
  EXPECT_TRUE(tools::LevelTool::Unpack(s.str(), record, error)) << level << ": " << error;
  return json::parse(record, nullptr, false);
}

// EXPECT rather than ASSERT, which cannot be used in a function that returns a value. After a
// failure the caller still gets a layout.
tools::LevelLayout Layout(const json& record) {
  tools::LevelLayout l;
  std::string error;
  EXPECT_TRUE(LayoutCompare::FromRecord(record.dump(), l, error)) << error;
  return l;
}

std::string Text(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// Every placed object's position (and what hangs on ropes) changed by `f`.
json Moved(json record, const std::function<void(json& pos, json& rot)>& f) {
  // A std::function, because the visitor calls itself for an object held under "mob".
  std::function<void(json&)> visit = [&](json& o) {
    // Stands in when there is no rotation; what is written to it is thrown away.
    json none = json::object();
    if (o.contains("pos")) f(o["pos"], o.contains("rot") ? o["rot"] : none);
    if (o.contains("mob")) visit(o["mob"]);
    if (o.contains("rps"))
      for (json& p : o["rps"]) f(p["pos"], none);
  };
  for (json& o : record["dat"]) visit(o);
  return record;
}

// A missing key counts as 0.
float Num(const json& j, const char* k) { return j.contains(k) ? std::stof(j[k].get<std::string>()) : 0; }

TEST(LevelLayout, CopiesMirroredOrShiftedAreTheSameLayoutOthersAreNot) {
  const json level = Record("Lv_008");
  const json mirrored = Moved(level, [](json& pos, json& rot) {
    pos["x"] = Text(-Num(pos, "x"));
    // Mirroring turns an angle z into 180 - z. Starting from 540 keeps the result from going
    // negative for angles up to 540: 30 gives 510 % 360 = 150, and 270 gives 270.
    if (rot.contains("z")) rot["z"] = Text(float((540 - int(Num(rot, "z"))) % 360));
  });
  const json shifted = Moved(level, [](json& pos, json&) {
    // The same offset for every object, so distances between them stay as they were.
    pos["x"] = Text(Num(pos, "x") + 0.3f);
    pos["y"] = Text(Num(pos, "y") - 0.5f);
  });
  json oneMore = level;
  // The last object twice: one extra must not be enough to make a copy pass as a new level.
  oneMore["dat"].push_back(level["dat"].back());
  struct Case {
    const char* what;
    json other;
    bool same;
  } cases[] = {
      {"itself", level, true},
      {"mirrored", mirrored, true},
      {"shifted", shifted, true},
      {"with one object more", oneMore, true},
      {"level 9", Record("Lv_009"), false},
      {"level 3", Record("Lv_003"), false},
  };
  const tools::LevelLayout base = Layout(level);
  for (const Case& c : cases) {
    const double k = LayoutCompare::Likeness(base, Layout(c.other));
    EXPECT_EQ(k >= LayoutCompare::kSameAbove, c.same) << c.what << ": " << k;
  }
  // Mirroring must cost nothing at all, not merely stay above the limit.
  EXPECT_DOUBLE_EQ(LayoutCompare::Likeness(base, Layout(mirrored)), 1.0);
}

TEST(LevelLayout, NoShippedLevelRepeatsAnother) {
  std::vector<std::string> unreadable;
  const auto pairs =
      LayoutCompare::AlikeLevels(engine::Assets::Root() + "/LevelsHardData", LayoutCompare::kSameAbove, &unreadable);
  // A level that could not be read was not compared, so the result would say nothing about it.
  EXPECT_TRUE(unreadable.empty());
  for (const auto& p : pairs) ADD_FAILURE() << p.a << " and " << p.b << " share a layout (" << p.likeness << ")";
}

TEST(LevelLayout, ARecordWithoutObjectsIsRefused) {
  tools::LevelLayout l;
  std::string error;
  for (const char* bad : {"", "[]", "{\"dat\": 3}", "not json"}) {
    EXPECT_FALSE(LayoutCompare::FromRecord(bad, l, error)) << bad;
    EXPECT_FALSE(error.empty());
  }
  // Objects it cannot read are skipped, not fatal.
  ASSERT_TRUE(LayoutCompare::FromRecord(R"({"dat": [3, {"obn": 5}, {"obn": "Golbin", "pos": {"x": "nan"}}]})", l, error));
  EXPECT_EQ(l.items.size(), 1u);
}

}  // namespace
