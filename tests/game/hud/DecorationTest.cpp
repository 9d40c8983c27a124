// The small decorative components: the spinner, the bobbing hint and the text with line-break escapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/Rotate.h"
#include "game/ui/TestText.h"
#include "game/ui/UpAndDown.h"
#include "support/GameHarness.h"

namespace {

// Attaches each component to a bare object, lets the harness run frames, and reads back the angle,
// position or text that results. Motion is judged by where things stand after a known number of
// frames: at 60 a second the rotation moves 1.5 degrees a frame, which is also its tolerance. The
// harness has to start first, or SetUp's assertion keeps the test body from running.
class Decorations : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(h.ok()) << h.error(); }
  pttest::GameHarness h{"none"};
};

TEST_F(Decorations, RotateTurnsHalfATurnEveryTwoSecondsAndStopsWhenDisabled) {
  engine::GameObject* go = engine::GameObject::Create("Rays");
  go->transform().SetLocalEulerAngles({0, 0, 30});
  auto* r = go->AddComponent<game::Rotate>();
  h.Seconds(1);
  EXPECT_NEAR(go->transform().localEulerAngles().z, 120, 1.5);
  h.Seconds(3);
  // 120 plus three seconds at 90 degrees is 390; the angle is read unwrapped, not brought back
  // under 360.
  EXPECT_NEAR(go->transform().localEulerAngles().z, 390, 1.5) << "keeps turning from where it got to";
  r->SetEnabled(false);
  const float stopped = go->transform().localEulerAngles().z;
  h.Seconds(1);
  EXPECT_EQ(go->transform().localEulerAngles().z, stopped);
  r->SetEnabled(true);
  h.Seconds(2);
  EXPECT_NEAR(go->transform().localEulerAngles().z, stopped + 180, 1.5);
}

TEST_F(Decorations, UpAndDownBobsAlongItsOwnUpAxisInWorldOrScreenUnits) {
  engine::GameObject* hint = engine::GameObject::Create("Hint");
  hint->transform().SetLocalPosition({1, 2, 0});
  hint->transform().SetLocalEulerAngles({0, 0, 90});  // up points to -x
  hint->AddComponent<game::UpAndDown>();

  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::RectTransform>();
  engine::GameObject* arrow = engine::GameObject::Create("Arrow", canvas);
  auto* rt = arrow->AddComponent<engine::RectTransform>();
  rt->anchoredPosition = {10, 20};
  arrow->AddComponent<game::UpAndDown>()->forUI = true;

  h.Frames(1);  // Start
  // Deliberately inverted bounds, so the first sample replaces them.
  float minX = 9, maxX = -9, minY = 1e9f, maxY = -1e9f;
  bool steadyOther = true;
  long lastTop = -1, period = 0;
  for (long f = 0; f < 75; ++f) {  // 1.25 s: two and a half trips
    h.Frames(1);
    const engine::Vec3 p = hint->transform().localPosition();
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, rt->anchoredPosition.y);
    maxY = std::max(maxY, rt->anchoredPosition.y);
    steadyOther = steadyOther && std::abs(p.y - 2) < 1e-4f && std::abs(rt->anchoredPosition.x - 10) < 1e-3f;
    // A top is within 0.1 of 70. The gap of more than 5 frames skips neighbouring samples of the
    // same top, so period becomes the distance between two separate tops, about 30 frames.
    if (rt->anchoredPosition.y > 69.9f && lastTop < 0) lastTop = f;
    else if (rt->anchoredPosition.y > 69.9f && f - lastTop > 5 && !period) period = f - lastTop;
  }
  EXPECT_NEAR(minX, 0.8f, 1e-3f);
  EXPECT_NEAR(maxX, 1.0f, 1e-3f);
  EXPECT_NEAR(minY, 20, 0.1f);
  EXPECT_NEAR(maxY, 70, 0.1f);
  EXPECT_TRUE(steadyOther) << "only along the up axis";
  EXPECT_NEAR(period / 60.0, 0.5, 2.0 / 60) << "there and back in 0.5 s, for ever";
}

TEST_F(Decorations, TestTextTurnsBackslashNIntoLineBreaksEveryFrame) {
  EXPECT_EQ(game::TestText::Unescape("You received a heart.\\n Let's play"), "You received a heart.\n Let's play");
  // The input is a, two backslashes, n, b. The first backslash stays and the second pairs with n.
  EXPECT_EQ(game::TestText::Unescape("a\\\\nb"), "a\\\nb") << "only the pair backslash-n is replaced";
  // A lone backslash at the end has nothing to pair with and is kept.
  EXPECT_EQ(game::TestText::Unescape("end\\"), "end\\");
  EXPECT_EQ(game::TestText::Unescape("n\\x"), "n\\x");

  engine::GameObject* go = engine::GameObject::Create("Note");
  go->AddComponent<engine::RectTransform>();
  auto* text = go->AddComponent<engine::Text>();
  auto* tt = go->AddComponent<game::TestText>();
  tt->text = "one\\ntwo";
  h.Frames(1);
  EXPECT_EQ(text->text, "one\ntwo");
  // Changed after the first frame, so the component has to read its source text again rather than
  // once at the start.
  tt->text = "three";
  h.Frames(1);
  EXPECT_EQ(text->text, "three");
}

}  // namespace
