// The menu templates and the menu scene build without a single unknown field, type or broken reference.
#include <gtest/gtest.h>

#include <string>

#include "engine/resources/Resources.h"
#include "support/GameHarness.h"

namespace {

TEST(MenuTemplates, AreClean) {
  pttest::GameHarness h("none");
  ASSERT_TRUE(h.ok()) << h.error();
  for (const char* path : {"Prefabs/UI/HomePanel/HomePanel", "Prefabs/UI/CoinShopPanel/CoinShopPanel",
                           "Prefabs/UI/SettingPopup/SettingPopup", "Prefabs/UI/RateMe/RateMe", "Scenes/Game"}) {
    std::string all;
    for (const std::string& problem : engine::Resources::Lint(path)) all += problem + "\n";
    EXPECT_TRUE(all.empty()) << path << ":\n" << all;
  }
}

}  // namespace
