// The bar as drawn over a level: it stays in the bands the levels leave free, and writes a picture of
// itself (hud_level3.png in the build folder) for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "HudFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"

namespace {

// Full size, as a phone shows it.
class HudLook : public hudtest::HudTest {
 protected:
  HudLook() : HudTest(1080, 1920) {}
};

TEST_F(HudLook, TheTemplateIsCleanForTheAssetLinter) {
  for (const std::string& problem : engine::Resources::Lint(hudtest::kTemplate)) ADD_FAILURE() << problem;
}

TEST_F(HudLook, TheBarsCoverOnlyTheBandsAboveAndBelowThePlayArea) {
  Play(3);
  // Shown whatever the home panel's state, so that its place is checked too.
  top()->homeButton->gameObject()->SetActive(true);
  h.Seconds(0.5);
  EXPECT_TRUE(h.game().Screenshot(std::string(PT_BINARY_DIR) + "/hud_level3.png"));

  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  const float playTop = cam->WorldToScreenPoint({0, 4.0f, 0}).y;
  const float playBottom = cam->WorldToScreenPoint({0, -3.6f, 0}).y;
  int drawn = 0;
  for (engine::Graphic* g : panel->gameObject()->GetComponentsInChildren<engine::Graphic>()) {
    if (!g->isActiveAndEnabled()) continue;
    auto* rt = g->gameObject()->GetComponent<engine::RectTransform>();
    ASSERT_NE(rt, nullptr);
    engine::Vec2 c[4];
    rt->ScreenCorners(c);
    float minY = c[0].y, maxY = c[0].y;
    for (const engine::Vec2& p : c) {
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
    const bool inTop = maxY <= playTop + 0.5f;
    const bool inBottom = minY >= playBottom - 0.5f;
    EXPECT_TRUE(inTop || inBottom) << g->gameObject()->name() << " spans " << minY << ".." << maxY
                                   << " of the level's rows " << playTop << ".." << playBottom;
    ++drawn;
  }
  EXPECT_GT(drawn, 20);
}

}  // namespace
