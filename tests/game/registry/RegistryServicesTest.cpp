/*
 * Checks the registry's cached lookups (condition icons and object assets), its single instance
 * and its level count. The fixture points the asset root at a temporary folder, each test writes
 * the files it needs there, and then it asks the registry for them. The order matters because the
 * first answer for a path is kept: a file written or removed after that lookup no longer changes
 * the result. Several tests rely on this by changing the folder between two identical calls and
 * expecting the same answer.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "RegistryFixture.h"
#include "engine/core/Log.h"

using game::Condition;

namespace registry_test {

class RegistryServices : public RegistryFixture {
 protected:
  // Runs after the base constructor has created the folder and before the test body, so lookups
  // made by a test already go to the temporary root.
  RegistryServices() { UseTempAssets(); }
  static constexpr const char* kSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>";
};

TEST_F(RegistryServices, ConditionIcons) {
  for (const char* icon : {"icon_princess", "icon_enemy", "icon_chest", "icon_treasure"})
    WriteAsset(std::string("Textures/") + icon + ".svg", kSvg);
  auto& r = Registry();
  const std::pair<Condition, const char*> cases[] = {{Condition::Princess, "Textures/icon_princess"},
                                                     {Condition::Enemy, "Textures/icon_enemy"},
                                                     {Condition::Chest, "Textures/icon_chest"},
                                                     {Condition::Coin, "Textures/icon_treasure"},
                                                     {Condition::Hero, ""},
                                                     {Condition::Other, ""}};
  // Sprites come back as a path without the .svg extension. Coin maps to the treasure icon, while
  // Hero and Other have no icon and give an empty string.
  for (auto [c, sprite] : cases) EXPECT_EQ(r.GetSprite(c), sprite) << static_cast<int>(c);
}

TEST_F(RegistryServices, AConditionIconIsLookedUpOncePerPath) {
  WriteAsset("Textures/icon_chest.svg", kSvg);
  auto& r = Registry();
  engine::LogCapture log;
  EXPECT_EQ(r.GetSprite(Condition::Chest), "Textures/icon_chest");
  EXPECT_EQ(r.GetSprite(Condition::Enemy), "");
  EXPECT_EQ(log.Count("icon_enemy.svg is missing"), 1u);

  // What was found stays found, and what was missing stays missing (and is not logged again).
  RemoveAsset("Textures/icon_chest.svg");
  // Both cached answers are now out of date: a fresh lookup would give an empty string for the
  // chest and a path for the enemy.
  WriteAsset("Textures/icon_enemy.svg", kSvg);
  EXPECT_EQ(r.GetSprite(Condition::Chest), "Textures/icon_chest");
  EXPECT_EQ(r.GetSprite(Condition::Enemy), "");
  EXPECT_EQ(log.Count("icon_enemy.svg is missing"), 1u);
}

TEST_F(RegistryServices, ObjectLookupRemembersItsFirstAnswer) {
  WriteAsset("ObjectIngame/PullBar.json", R"({"name": "PullBar", "components": []})");
  auto& r = Registry();
  auto bar = r.GetResource("ObjectIngame/PullBar");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ((*bar)["name"], "PullBar");
  // Kept even when the store lets go of everything nobody holds (a block change does that).
  engine::Resources::ClearCache();
  // This compares the pointer, not the JSON, so a second read of the same file into a new object
  // would fail here.
  EXPECT_EQ(r.GetResource("ObjectIngame/PullBar"), bar);

  // A missing object is remembered as missing, without a store error of its own.
  engine::LogCapture log;
  EXPECT_EQ(r.GetResource("ObjectIngame/Gone"), nullptr);
  EXPECT_FALSE(log.Contains("[Resources]", engine::LogLevel::Error));
  WriteAsset("ObjectIngame/Gone.json", R"({"name": "Gone"})");
  EXPECT_EQ(r.GetResource("ObjectIngame/Gone"), nullptr);

  // A malformed one is the store's to report, once.
  WriteAsset("ObjectIngame/Broken.json", "{ nope");
  // The capture spans both calls, so a count of one shows that the failed parse is remembered and
  // the file is not parsed again.
  EXPECT_EQ(r.GetResource("ObjectIngame/Broken"), nullptr);
  EXPECT_EQ(r.GetResource("ObjectIngame/Broken"), nullptr);
  EXPECT_EQ(log.Count("ObjectIngame/Broken"), 1u);
}

TEST_F(RegistryServices, OneRegistryForTheRunAcrossScenes) {
  auto* first = game::ResourcesControlData::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->KeepAlive());
  EXPECT_EQ(game::ResourcesControlData::Instance(), first);
}

TEST_F(RegistryServices, TheNumberOfLevelsCanBeAuthoredOnTheService) {
  WriteLevels(5);
  nlohmann::json tmpl = {{"name", "ResourcesControlData"},
                         {"components", {{{"type", "ResourcesControlData"}, {"maxLevel", 3}}}}};
  // The service is created from the template before Registry() is called, so the lookup finds the
  // authored one. Its maxLevel of 3 wins over the five level files: valid indices are 0 to 2, and
  // GetLevel(3) is null although the file for index 3 exists.
  ASSERT_NE(engine::Resources::InstantiateJson(tmpl, "test"), nullptr);
  auto& r = Registry();
  EXPECT_EQ(r.maxLevel, 3);
  EXPECT_EQ(r.MaxLevel(), 3);
  EXPECT_EQ(r.GetLevel(3), nullptr);
}

}  // namespace registry_test
