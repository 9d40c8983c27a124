// One game plays every shipped level by a winning order (found by the level solver now) through the
// real flow, pass after pass: home, play, the level, the result with its interstitial, next, the gift
// boxes, the scene reload every fifth load, home again. Back home after each pass the engine's live
// counts must be those after the first pass, and resident memory may grow by 2 % at most from the
// second pass to the last. PT_SOAK_PASSES sets the passes (2 by default; scripts/stress --soak: 10).
// PT_SOAK_SIZE=WxH sets the screen (540x960 by default). PT_SOAK_SAMPLE=1 plays a sample instead of
// every level (the sanitized suite, where a level costs ten times as much): every third level and the
// first level holding each kind of object the others lack, each started from the home at its number,
// so every template, liquid and trap still runs through the whole flow under the sanitizers.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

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

// One level of a sampled pass, from the home and back to it.
std::string SampledLevelScript(const Orders& o) {
  return "home\nplay\nact " + o.win + "\nresult\nnogift\ngohome\nhome\n";
}

// The kinds of object ("obn") each shipped level holds, read from its record's joined pieces.
std::map<int, std::set<std::string>> LevelKinds() {
  std::map<int, std::set<std::string>> out;
  static const std::regex file(R"(Lv_0*(\d+)\.json)");
  static const std::regex kind(R"re("obn"\s*:\s*"([^"]+)")re");
  for (const auto& e : std::filesystem::directory_iterator(std::string(PT_SOURCE_DIR) + "/assets/LevelsHardData")) {
    const std::string name = e.path().filename().string();
    std::smatch m;
    if (!std::regex_match(name, m, file)) continue;
    std::ifstream in(e.path());
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    std::string record;
    if (j.is_object() && j.contains("data") && j["data"].is_array())
      for (const auto& piece : j["data"])
        if (piece.is_string()) record += piece.get<std::string>();
    std::set<std::string>& kinds = out[std::stoi(m[1].str())];
    for (std::sregex_iterator it(record.begin(), record.end(), kind), end; it != end; ++it) kinds.insert((*it)[1].str());
  }
  return out;
}

// Every third level from the first, then the first level holding each kind none of those holds.
std::set<int> SampleLevels(const std::map<int, std::set<std::string>>& kinds) {
  std::set<int> sample;
  std::set<std::string> covered;
  for (const auto& [n, k] : kinds)
    if (n % 3 == 1) {
      sample.insert(n);
      covered.insert(k.begin(), k.end());
    }
  for (const auto& [n, k] : kinds)
    for (const std::string& kind : k)
      if (covered.insert(kind).second) sample.insert(n);
  return sample;
}

// The home's play button starts the frontier: a level's number set there is the level it starts.
void SetFrontier(int level) { game::SaverData::SetLevelUnlocked(level - 1); }

TEST(Soak, TheSampleHoldsEveryThirdLevelAndEveryKindOfObject) {
  const std::map<int, std::set<std::string>> kinds = {
      {1, {"Hero", "PullBar"}}, {2, {"Hero", "Chest"}},          {3, {"Hero"}},
      {4, {"Hero", "PullBar"}}, {5, {"Hero", "Chest", "Mine"}},  {6, {"LiquidWaterSmall"}},
      {7, {"Hero"}},            {8, {"LiquidWaterSmall", "Fan"}}, {9, {"Fan"}},
  };
  EXPECT_EQ(SampleLevels(kinds), (std::set<int>{1, 2, 4, 5, 6, 7, 8}));
  // The shipped levels: every kind any level holds is in some sampled level.
  const auto shipped = LevelKinds();
  ASSERT_FALSE(shipped.empty());
  std::set<std::string> all, sampled;
  for (const auto& [n, k] : shipped) all.insert(k.begin(), k.end());
  for (int n : SampleLevels(shipped)) sampled.insert(shipped.at(n).begin(), shipped.at(n).end());
  EXPECT_EQ(sampled, all);
  EXPECT_TRUE(all.count("Hero") && all.count("PullBar")) << "the records' object names were not read";
}

TEST(Soak, EveryLevelPassAfterPassLeavesTheLiveCountsAndMemoryFlat) {
  const bool sampled = std::getenv("PT_SOAK_SAMPLE") && std::string(std::getenv("PT_SOAK_SAMPLE")) == "1";
  std::string wanted;
  std::set<int> sample;
  if (sampled) {
    sample = SampleLevels(LevelKinds());
    for (int n : sample) wanted += std::to_string(n) + " ";
    std::printf("sampled levels: %s\n", wanted.c_str());
  }
  const std::map<int, Orders> orders = SolveLevels(wanted);
  ASSERT_GE(orders.size(), 1u);
  if (sampled) {
    for (int n : sample) ASSERT_TRUE(orders.count(n)) << "no winning order for level " << n;
  } else {
    for (int n = 1; n <= orders.rbegin()->first; ++n) ASSERT_TRUE(orders.count(n)) << "no winning order for level " << n;
  }
  const char* env = std::getenv("PT_SOAK_PASSES");
  const int passes = env ? std::max(2, std::atoi(env)) : 2;
  int width = 540, height = 960;
  if (const char* size = std::getenv("PT_SOAK_SIZE")) {
    ASSERT_EQ(std::sscanf(size, "%dx%d", &width, &height), 2) << "PT_SOAK_SIZE is WxH, not " << size;
  }
  // A full pass is one script; a sampled pass one script per level, its number set before it starts.
  std::vector<std::pair<int, std::vector<game::Autoplay::Step>>> scripts;
  std::string error;
  if (sampled) {
    for (const auto& [n, o] : orders) {
      scripts.emplace_back(n, std::vector<game::Autoplay::Step>());
      ASSERT_TRUE(game::Autoplay::Parse(SampledLevelScript(o), scripts.back().second, &error)) << error;
    }
  } else {
    scripts.emplace_back(1, std::vector<game::Autoplay::Step>());
    ASSERT_TRUE(game::Autoplay::Parse(PassScript(orders), scripts.back().second, &error)) << error;
  }

  pttest::TempFolder folder;
  std::ofstream(folder.path() + "/settings.json") << QuickAdsSettings();
  {
    pttest::GameHarness h("game", width, height, folder.path());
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
      for (const auto& [n, steps] : scripts) {
        SCOPED_TRACE("from level " + std::to_string(n));
        SetFrontier(n);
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
      }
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
