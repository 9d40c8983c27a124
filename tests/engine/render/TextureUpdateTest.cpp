// A texture filled again in place shows its new pixels; a render target refuses.
#include <vector>

#include "RenderTestUtil.h"

namespace rendertest {
namespace {

TEST(TextureUpdate, NewPixelsShowAndTargetsRefuse) {
  auto r = engine::Renderer::CreateOffscreen(16, 16);
  ASSERT_TRUE(r);
  std::vector<uint8_t> red(4 * 4 * 4), green(4 * 4 * 4);
  for (size_t i = 0; i < red.size(); i += 4) {
    red[i] = 255, red[i + 3] = 255;
    green[i + 1] = 255, green[i + 3] = 255;
  }
  auto tex = engine::Texture::FromRGBA(*r, red.data(), 4, 4, false);
  ASSERT_TRUE(tex);
  ASSERT_TRUE(tex->Update(green.data()));
  r->BeginFrame();
  r->Clear(engine::Color::Black());
  r->DrawTexture(tex.get(), {0, 0, 4, 4});
  EXPECT_TRUE(Near(PixelAt(r->ReadPixels(), 16, 1, 1), kGreen));
  EXPECT_FALSE(tex->Update(nullptr));
  auto target = r->CreateTarget(4, 4);
  ASSERT_TRUE(target);
  EXPECT_FALSE(target->Update(green.data()));
}

}  // namespace
}  // namespace rendertest
