#include <gtest/gtest.h>

#include "engine/anim/ImageFrameLoop.h"
#include "engine/anim/SpriteFrameLoop.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

class FrameLoops : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }
  Engine engine;
  GameObject* go = GameObject::Create("runner");
  SpriteRenderer* sr = go->AddComponent<SpriteRenderer>();
  SpriteFrameLoop* loop = go->AddComponent<SpriteFrameLoop>();
};

TEST_F(FrameLoops, ShowsFrameZeroAtOnceThenOneFrameEveryTwelfthOfASecondWrapping) {
  loop->Play({"f0", "f1", "f2"}, 12, true);
  EXPECT_EQ(sr->sprite, "f0");
  // At 60 frames per second a new picture every 5 frames.
  const char* expected[] = {"f0", "f1", "f2", "f0", "f1"};
  for (const char* e : expected) {
    EXPECT_EQ(sr->sprite, e);
    Frames(5);
  }
  EXPECT_TRUE(loop->isPlaying());
  // Game time: holds while time is stopped, unless asked to run on real time.
  std::string held = sr->sprite;
  Time::SetTimeScale(0);
  Frames(10);
  EXPECT_EQ(sr->sprite, held);
  loop->useUnscaledTime = true;
  Frames(5);
  EXPECT_NE(sr->sprite, held);
}

TEST_F(FrameLoops, OnceFinishesOnTheLastFrameAndMayPlayAgain) {
  int finished = 0;
  loop->onFinished = [&] {
    if (++finished == 1) loop->Play();  // a second pass from the callback
  };
  loop->Play({"a", "b"}, 10, false);
  Frames(11);  // 0.183 s: second frame showing, not yet done
  EXPECT_EQ(sr->sprite, "b");
  EXPECT_EQ(finished, 0);
  Frames(1);   // 0.2 s
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(sr->sprite, "a");  // restarted
  Frames(30);
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(sr->sprite, "b");  // held
  EXPECT_FALSE(loop->isPlaying());
}

TEST_F(FrameLoops, AuthoredLoopsPlayOnTheirFirstFrameUnlessCodeTookOver) {
  auto* other = GameObject::Create("icon");
  auto* osr = other->AddComponent<SpriteRenderer>();
  auto* authored = other->AddComponent<SpriteFrameLoop>();
  authored->frames = {"x0", "x1"};
  loop->frames = {"y0", "y1"};
  loop->Stop();  // code stopped it before its first frame
  Frames(1);
  EXPECT_EQ(osr->sprite, "x0");
  EXPECT_EQ(sr->sprite, "");
  EXPECT_FALSE(loop->isPlaying());
}

TEST_F(FrameLoops, EdgeCasesDoNotCrash) {
  LogCapture log;
  auto* bare = GameObject::Create("bare")->AddComponent<SpriteFrameLoop>();
  bare->Play({"a"}, 12, true);
  EXPECT_TRUE(log.Contains("has nothing to draw its frames on"));
  int done = 0;
  loop->onFinished = [&] { ++done; };
  loop->Play({}, 12, false);  // nothing to show: done at once
  Frames(1);
  EXPECT_EQ(done, 1);
  loop->Play({"s0", "s1"}, 0, true);  // no rate: the first frame holds
  Frames(20);
  EXPECT_EQ(sr->sprite, "s0");
  EXPECT_TRUE(log.Contains("fps must be above 0"));
}

TEST(ImageFrameLoops, DriveAUiImage) {
  Engine engine;
  auto* go = GameObject::Create("shopIcon");
  auto* img = go->AddComponent<Image>();
  auto* loop = go->AddComponent<ImageFrameLoop>();
  loop->Play({"run_0", "run_1", "run_2"}, 12, true);
  EXPECT_EQ(img->sprite, "run_0");
  for (int i = 0; i < 10; ++i) engine.Step(kFrame);
  EXPECT_EQ(img->sprite, "run_2");
}

}  // namespace
