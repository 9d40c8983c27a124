// The promotion layer's template: it builds cleanly, places the toast by the window's shape, and the
// sibling banner it carries never shows.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/promo/VellUI.h"
#include "game/promo/ZintBanner.h"
#include "support/GameHarness.h"

namespace {

// Both tests start a harness with "none" and work on the promotion prefabs. The first gathers the
// lint problems of a prefab into one string, so a failure lists them together under its path. The
// second builds the layer at several window sizes, lets frames pass, then reads the toast's
// position and wakes the banner.
constexpr const char* kLayer = "Prefabs/Promo/VellServices/VellServices";

TEST(PromoTemplates, AreClean) {
  pttest::GameHarness h("none");
  ASSERT_TRUE(h.ok()) << h.error();
  for (const char* path : {kLayer, "Prefabs/Promo/VellServices/MoreGamesIcon"}) {
    std::string all;
    for (const std::string& problem : engine::Resources::Lint(path)) all += problem + "\n";
    EXPECT_TRUE(all.empty()) << path << ":\n" << all;
  }
}

TEST(PromoLayout, TheToastKeepsOutOfTheMiddleOfALandscapeWindow) {
  struct Case {
    // A window as wide as it is high counts with the landscape ones: 800 x 800 expects -150, like
    // 960 x 540.
    int w, h;
    float toastY;
  } cases[] = {{540, 960, -300}, {450, 975, -300}, {960, 540, -150}, {800, 800, -150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    pttest::GameHarness h("none", c.w, c.h);
    ASSERT_TRUE(h.ok()) << h.error();
    // A layer that is already live is used as it is; a second one is built only when the instance
    // is null.
    engine::GameObject* layer = game::VellUI::instance ? game::VellUI::instance->gameObject()
                                                       : engine::Resources::Instantiate(kLayer);
    ASSERT_NE(layer, nullptr);
    // Frames run before the position is read, so the layer's own per-frame work can take part.
    h.Frames(2);
    engine::Transform* toast = layer->transform().Find("Canvas/Toast");
    ASSERT_NE(toast, nullptr);
    auto* rect = toast->gameObject()->GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, c.toastY);

    // Switched on by anything, the sibling banner switches itself off again.
    engine::Transform* banner = layer->transform().Find("Canvas/ZintBanner");
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(banner->gameObject()->GetComponent<game::ZintBanner>(), nullptr);
    banner->gameObject()->SetActive(true);
    h.Frames(1);
    EXPECT_FALSE(banner->gameObject()->activeSelf());
  }
}

}  // namespace
