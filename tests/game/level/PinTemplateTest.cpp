// The authored side of pins and sliders: the level object templates lint clean, a pin's and a slider's
// record comes back from ToJsonData, and the shipped levels place every object they name.
#include <gtest/gtest.h>

#include <filesystem>

#include "ObjectFixture.h"
#include "PinFixture.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/data/ResourcesControlData.h"

namespace pins_test {

TEST(PinTemplates, EveryLevelObjectTemplateLintsClean) {
  pttest::GameHarness game("none");
  ASSERT_TRUE(game.ok()) << game.error();
  const std::filesystem::path dir = std::filesystem::path(engine::Assets::Root()) / "ObjectIngame";
  int seen = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    if (entry.path().extension() != ".json") continue;
    // Lint is given a template path with no extension, relative to the asset root: a file
    // Sub/A.json under the directory is passed as "ObjectIngame/Sub/A".
    std::string path = "ObjectIngame/" + std::filesystem::relative(entry.path(), dir).replace_extension().string();
    ++seen;
    std::string problems;
    for (const std::string& p : engine::Resources::Lint(path)) problems += p + "\n";
    EXPECT_EQ(problems, "") << path;
  }
  // Without this floor the test would pass if the search turned up no templates, since the loop
  // would then check nothing.
  EXPECT_GE(seen, 10);
}

class PinRecords : public PinLevel {};

TEST_F(PinRecords, ToJsonDataGivesBackThePinAndSliderRecords) {
  PinSpec thick;
  thick.thick = true;
  thick.immune = true;
  thick.rotZ = 270;
  thick.pos = {1.5f, -0.25f};
  SliderSpec two;
  two.obn = "SliderBar2";
  // Three bars with differing angles and lengths, so a round trip that reorders "aes" or "ses", or
  // drops an entry, shows up as a difference.
  two.bars = {{0, 1.24f}, {270, 1.5f}, {90, 0.8f}};
  two.useSpeed = true;
  two.speed = 3.5f;
  Json level = Level(1, {Pin({}), Pin(thick), Slider({}), Slider(two)});
  game::LevelData* built = h.BuildAtOrigin(level.dump());
  ASSERT_NE(built, nullptr);
  // Children are matched to "dat" entries by index, so the sizes must agree before the loop and
  // the container must keep record order.
  auto& children = built->ObjectContainer()->transform().children();
  ASSERT_EQ(children.size(), level["dat"].size());
  for (size_t i = 0; i < children.size(); ++i) {
    auto* obj = children[i]->gameObject()->GetComponent<game::ObjectInGame>();
    ASSERT_NE(obj, nullptr);
    EXPECT_TRUE(objects_test::SameRecord(level["dat"][i], obj->ToJsonData(), "dat[" + std::to_string(i) + "]"));
  }
}

TEST_F(PinRecords, EveryShippedLevelPlacesEveryObjectItNames) {
  const int levels = game::ResourcesControlData::Instance()->MaxLevel();
  ASSERT_GE(levels, 5);
  for (int n = 1; n <= levels; ++n) {
    SCOPED_TRACE(n);
    engine::LogCapture log;
    ASSERT_TRUE(h.LoadLevel(n));
    // LoadLevel counts from 1 and GetLevel from 0: level 1 is asset 0.
    auto asset = game::ResourcesControlData::Instance()->GetLevel(n - 1);
    ASSERT_NE(asset, nullptr);
    Json record = Json::parse(asset->OutputData());
    EXPECT_EQ(h.Objects().size(), record["dat"].size());
    EXPECT_FALSE(log.Contains("Dont find"));
    EXPECT_FALSE(log.Contains("[Resources]"));
    // A mirrored pin is reported when it starts, not while it loads, so these frames must run
    // before the log is searched for the scale warning.
    h.Frames(2);
    EXPECT_FALSE(log.Contains("negative x scale"));
  }
}

}  // namespace pins_test
