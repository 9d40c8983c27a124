// Sliced pictures of the menus at window sizes whose scale puts their pieces between pixels: the green
// play button must be green all across, with no dark line where two of its pieces meet.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/HomePanel.h"
#include "game/ui/RippleButton.h"
#include "game/ui/UIManagerSystem.h"
#include "support/GameHarness.h"

namespace {

TEST(SlicedSeams, ThePlayButtonHasNoDarkLineAtAnyScale) {
  for (auto [w, h] : {std::pair{720, 1280}, std::pair{800, 600}, std::pair{540, 960}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    pttest::GameHarness game("game", w, h);
    ASSERT_TRUE(game.ok()) << game.error();
    game.Seconds(1.0);
    game::UIManagerSystem* ui = game::UIManagerSystem::Existing();
    ASSERT_NE(ui, nullptr);
    game::HomePanel* home = ui->GetPanel<game::HomePanel>();
    ASSERT_NE(home, nullptr);
    game::RippleButton* play = home->startGameButton.Get();
    ASSERT_NE(play, nullptr);
    auto* image = play->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->type, engine::ImageType::Sliced);
    game.Seconds(3.5);  // the press hand shows up and settles
    EXPECT_TRUE(game.Screenshot(std::string(PT_BINARY_DIR) + "/home_" + std::to_string(w) + "x" + std::to_string(h) + ".png"));

    engine::Vec2 c[4];
    play->GetComponent<engine::RectTransform>()->ScreenCorners(c);
    engine::Renderer& r = *engine::RenderSystem::Get()->renderer();
    auto px = r.ReadPixels();
    auto dark = [&](int x, int y) {
      const uint8_t* p = &px[(size_t(y) * size_t(r.Width()) + size_t(x)) * 4];
      return p[0] + p[1] + p[2] < 200;  // the outline's brown; the button is green
    };
    const float bw = c[1].x - c[0].x, bh = c[2].y - c[1].y;
    ASSERT_GT(bw, 50);
    // A row under the caption across the whole face, and a column beside it through every piece.
    const int row = int(c[0].y + bh * 0.8f), x0 = int(c[0].x + bw * 0.06f), x1 = int(c[1].x - bw * 0.06f);
    const int col = int(c[0].x + bw * 0.1f), y0 = int(c[0].y + bh * 0.12f), y1 = int(c[0].y + bh * 0.8f);
    int darkOnRow = 0, darkOnColumn = 0;
    for (int x = x0; x <= x1; ++x) darkOnRow += dark(x, row);
    for (int y = y0; y <= y1; ++y) darkOnColumn += dark(col, y);
    EXPECT_EQ(darkOnRow, 0) << "a vertical seam";
    EXPECT_EQ(darkOnColumn, 0) << "a horizontal seam";
  }
}

}  // namespace
