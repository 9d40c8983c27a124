// The engine showcase as a player sees it: things fall and settle, the rope holds, the button works.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "support/GameHarness.h"

namespace {

TEST(Sandbox, SettlesHoldsTheRopeAndDropsABallOnClick) {
  // Created before the harness, so errors logged while the scene starts count in the last check
  // too.
  engine::LogCapture log;
  pttest::GameHarness h("sandbox");
  ASSERT_TRUE(h.ok()) << h.error();
  auto* crate = h.engine().Find("Crate0");
  ASSERT_NE(crate, nullptr);
  float startY = crate->transform().position().y;
  h.Frames(120);
  EXPECT_LT(crate->transform().position().y, startY - 0.5f);
  EXPECT_GT(crate->transform().position().y, -4.3f) << "fell through the floor";

  // The rope's end hangs within the rope's length of its anchor.
  auto* anchor = h.engine().Find("RopeAnchor");
  auto* lastLink = h.engine().Find("Link8");
  ASSERT_TRUE(anchor && lastLink);
  // The bound is 9 * 0.2 + 0.15 = 1.95 units; the last 0.15 is slack for a joint that stretches a
  // little under load.
  EXPECT_LT(engine::Vec3::Distance(anchor->transform().position(), lastLink->transform().position()), 9 * 0.2f + 0.15f);

  auto* burst = h.engine().Find("Burst")->GetComponent<engine::ParticleSystem>();
  ASSERT_NE(burst, nullptr);
  EXPECT_GT(burst->particleCount(), 0);

  // Bodies are counted before the tap, so the new ball shows as a difference of one, however many
  // bodies the scene holds.
  size_t balls = h.engine().FindObjectsOfType<engine::Rigidbody2D>().size();
  auto* button = h.engine().FindObjectOfType<engine::Button>();
  ASSERT_NE(button, nullptr);
  // The tap goes in as input at the button's place on the screen instead of calling its handler,
  // so layout and hit testing are covered as well. The frames after it give the press and release
  // time to be handled and the ball time to appear.
  engine::Input::InjectTap(button->GetComponent<engine::RectTransform>()->ScreenCenter());
  h.Frames(3);
  EXPECT_EQ(h.engine().FindObjectsOfType<engine::Rigidbody2D>().size(), balls + 1);
  for (auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

}  // namespace
