// A headless runtime that only simulates: no clear, no cameras, no overlays, while the frame still runs.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"

using namespace engine;

namespace {

struct Frames {
  int overlayCalls = 0;
  double gameTime = 0;
  // Starts true and is cleared by a single non-zero byte, alpha included, so even an opaque black
  // clear would count as a touch.
  bool screenUntouched = true;
};

Frames RunFrames(bool draw) {
  RuntimeOptions o;
  o.headless = true;
  o.width = 8;
  o.height = 8;
  o.drawing = draw;
  Runtime rt;
  std::string why;
  EXPECT_TRUE(rt.Init(o, &why)) << why;
  Frames f;
  RenderSystem* rs = RenderSystem::Get();
  EXPECT_NE(rs, nullptr);
  // ASSERT macros need a void function, so a missing render system is recorded by the EXPECT above
  // and this return avoids the null pointer.
  if (!rs) return f;
  rs->clearColor = {1, 0, 0, 1};
  // The lambda holds a reference to the local f, which is sound because frames are stepped and the
  // runtime is shut down before f is returned.
  rs->AddOverlay(0, [&](Renderer&) { ++f.overlayCalls; });
  rt.StepFrames(3);
  f.gameTime = rt.engine().time().time;
  for (uint8_t byte : rt.renderer()->ReadPixels())
    if (byte != 0) f.screenUntouched = false;
  rt.Shutdown();
  return f;
}

TEST(RuntimeDraw, WithDrawingOffFramesRunButNothingIsClearedOrDrawn) {
  const Frames drawn = RunFrames(true);
  EXPECT_EQ(drawn.overlayCalls, 3);
  EXPECT_FALSE(drawn.screenUntouched) << "the clear paints the screen when drawing is on";

  const Frames quiet = RunFrames(false);
  EXPECT_EQ(quiet.overlayCalls, 0);
  EXPECT_TRUE(quiet.screenUntouched);
  EXPECT_DOUBLE_EQ(quiet.gameTime, drawn.gameTime) << "the frames themselves still run";
}

}  // namespace
