// One game plays every shipped level by a winning order (found by the level solver now) through the
// real flow, pass after pass: home, play, the level, the result with its interstitial, next, the gift
// boxes, the scene reload every fifth load, home again. Back home after each pass the engine's live
// counts must be those after the first pass, and resident memory may grow by 2 % at most from the
// second pass to the last. PT_SOAK_PASSES sets the passes (2 by default; scripts/stress --soak: 10).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "StressSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/Timers.h"
#include "engine/core/Tween.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/resources/Pool.h"
#include "game/app/Autoplay.h"
#include "game/core/EventDispatcher.h"
#include "game/data/ResourcesControlData.h"
#include "game/data/SaverData.h"
#include "game/ui/HomePanel.h"
#include "game/ui/UIManagerSystem.h"
#include "support/GameHarness.h"

namespace stresstest {
namespace {

// The texture cache is not among the counts that must stay put: it keeps what was drawn up to its caps
// (checked on their own below), so it fills over the first passes by design. Nor are the pools' waiting
// instances: how many stones or sparks a level needed at once depends on its random reactions, and each
// template keeps at most Pool::kMaxWaiting; objects and components are counted outside the pools.
struct Counts {
  size_t objects = 0, components = 0, listeners = 0, tweens = 0, routines = 0, timers = 0, bodies = 0, pooled = 0,
         textures = 0;
  bool operator==(const Counts& o) const {
    return objects == o.objects && components == o.components && listeners == o.listeners && tweens == o.tweens &&
           routines == o.routines && timers == o.timers && bodies == o.bodies;
  }
  std::string Text() const {
    std::ostringstream o;
    o << "objects " << objects << ", components " << components << ", listeners " << listeners << ", tweens "
      << tweens << ", routines " << routines << ", timers " << timers << ", bodies " << bodies << ", pooled "
      << pooled << ", textures " << textures;
    return o.str();
  }
};

Counts Live(pttest::GameHarness& h) {
  engine::Engine& e = h.engine();
  Counts c;
  const engine::Pool::Waiting waiting = engine::Pool::WaitingTotals();
  c.objects = e.ObjectCount() - waiting.objects;
  c.components = e.FindObjectsOfType<engine::Component>(true).size() - waiting.components;
  c.listeners = game::EventDispatcher::Instance().TotalListenerCount();
  c.tweens = e.tweens().ActiveCount();
  c.routines = e.routines().Count();
  c.timers = e.timers().RunningCount();
  if (engine::PhysicsSystem* p = engine::PhysicsSystem::Current()) c.bodies = p->bodyCount();
  c.pooled = engine::Pool::FreeTotal();
  if (engine::Renderer* r = h.runtime().renderer()) c.textures = r->Textures().Count();
  return c;
}

constexpr size_t kTextureByteCap = size_t(256) << 20;  // the cache's default

long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

std::string PassScript(const std::map<int, Orders>& orders) {
  std::string s = "home\nplay\n";
  const int last = orders.rbegin()->first;
  for (const auto& [n, o] : orders) {
    s += "act " + o.win + "\nresult\n";
    if (n % 5 == 0) s += "nogift\n";  // the gift box of every fifth level
    s += n < last ? "next\n" : "gohome\nhome\n";
  }
  return s;
}

TEST(Soak, EveryLevelPassAfterPassLeavesTheLiveCountsAndMemoryFlat) {
  const std::map<int, Orders> orders = SolveLevels();
  ASSERT_GE(orders.size(), 1u);
  for (int n = 1; n <= orders.rbegin()->first; ++n) ASSERT_TRUE(orders.count(n)) << "no winning order for level " << n;
  const char* env = std::getenv("PT_SOAK_PASSES");
  const int passes = env ? std::max(2, std::atoi(env)) : 2;
  std::vector<game::Autoplay::Step> steps;
  std::string error;
  ASSERT_TRUE(game::Autoplay::Parse(PassScript(orders), steps, &error)) << error;

  pttest::TempFolder folder;
  std::ofstream(folder.path() + "/settings.json") << QuickAdsSettings();
  {
    pttest::GameHarness h("game", 540, 960, folder.path());
    ASSERT_TRUE(h.ok()) << h.error();
    Counts first;
    long rssSecond = 0, rssLast = 0;
    for (int pass = 1; pass <= passes; ++pass) {
      SCOPED_TRACE("pass " + std::to_string(pass));
      // Every pass plays the levels from the first as a new player would, so that each meets the same
      // gifts and popups.
      game::SaverData::Player() = game::PlayerData::FirstStart();
      game::SaverData::Config() = game::OtherConfigIngame::FirstStart();
      game::SaverData::SetWasRate(true);  // the rating popup is not part of the loop
      // The gift track in use is built from the records at boot: build it again from the new ones, or
      // each pass hands out the gifts after the last pass's and meets screens the first pass never drew.
      if (auto* registry = game::ResourcesControlData::Instance()) registry->ControlIDNewReward(false);
      if (auto* ui = game::UIManagerSystem::Existing()) {
        ui->HideAll();
        ui->Show<game::HomePanel>();
      }
      game::Autoplay* play = game::Autoplay::Create(steps);
      if (std::getenv("PT_SOAK_VERBOSE"))
        play->onStep = [](size_t i, const game::Autoplay::Step& s) { std::fprintf(stderr, "step %zu %s\n", i, s.command.c_str()); };
      engine::Handle<game::Autoplay> handle(play);
      const long frames = h.FramesUntil([&] { return !handle || handle->Done(); }, 60L * 60 * 30);
      ASSERT_GE(frames, 0) << "the pass did not end";
      if (handle && handle->Failed()) h.Screenshot(BinaryDir() + "/soak_broke_off.png");
      ASSERT_TRUE(handle && !handle->Failed()) << "the pass broke off after " << (handle ? handle->StepsDone() : 0)
                                               << " steps";
      engine::Destroy(handle->gameObject());
      h.Seconds(3);  // the home settles: popups gone, effects recycled
      Counts now = Live(h);
      // A last effect may still be on its way out: what stays after a few more seconds is what counts.
      for (int extra = 0; pass > 1 && !(now == first) && extra < 5; ++extra) {
        h.Seconds(1);
        now = Live(h);
      }
      const long rss = ResidentKb();
      std::printf("pass %d: %s; resident %ld kB\n", pass, now.Text().c_str(), rss);
      if (pass == 1) first = now;
      if (engine::Renderer* r = h.runtime().renderer()) {
        EXPECT_LE(r->Textures().Bytes(), kTextureByteCap) << "the texture cache is past its cap";
      }
      EXPECT_EQ(now, first) << "now: " << now.Text() << "\nafter the first pass: " << first.Text();
      if (pass == 2) rssSecond = rss;
      rssLast = rss;
    }
    EXPECT_LE(double(rssLast), double(rssSecond) * 1.02) << "resident memory grew from pass 2 to pass " << passes;
  }
}

}  // namespace
}  // namespace stresstest
