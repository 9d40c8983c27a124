// Warm frames of a liquid level allocate nothing: every operator new of this program is counted (but the
// render system's own lists and sprite textures) over frames where the liquids rest, smoke and are drawn.
// On failure the call stacks of the first few allocations are printed.
#include <dlfcn.h>
#include <execinfo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Pool.h"
#include "game/liquids/MetaballParticle.h"
#include "support/LevelHarness.h"
#include "support/MagmaTank.h"
#include "support/LevelWorld.h"

namespace {
std::atomic<long> g_news{0};
std::atomic<bool> g_counting{false};
constexpr int kTraces = 4, kDepth = 24;
void* g_trace[kTraces][kDepth];
int g_traceDepth[kTraces];
std::atomic<int> g_traced{0};

// The frame's general drawing (the render system's lists, sprite and effect textures) is the render's
// own business; what the liquids do and draw is counted.
bool RenderBookkeeping(void* const* frames, int n) {
  bool render = false;
  for (int i = 0; i < n; ++i) {
    Dl_info info;
    if (!dladdr(frames[i], &info) || !info.dli_sname) continue;
    if (std::strstr(info.dli_sname, "MetaballRenderer")) return false;
    if (std::strstr(info.dli_sname, "RenderSystem")) render = true;
  }
  return render;
}

void* Counted(std::size_t n) {
  if (g_counting.load(std::memory_order_relaxed)) {
    g_counting = false;  // backtrace may allocate on its first use
    void* frames[kDepth];
    const int depth = backtrace(frames, kDepth);
    if (!RenderBookkeeping(frames, depth)) {
      const long k = g_news.fetch_add(1, std::memory_order_relaxed);
      if (k < kTraces) {
        std::memcpy(g_trace[k], frames, sizeof(frames));
        g_traceDepth[k] = depth;
        g_traced = int(k + 1);
      }
    }
    g_counting = true;
  }
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) { return Counted(n); }
void* operator new[](std::size_t n) { return Counted(n); }
void* operator new(std::size_t n, std::align_val_t a) {
  std::free(Counted(0));  // counted like the rest; the aligned block comes from aligned_alloc
  const std::size_t al = std::size_t(a);
  if (void* p = std::aligned_alloc(al, (n + al - 1) / al * al)) return p;
  throw std::bad_alloc();
}
// The nothrow forms too (std::stable_sort's buffer takes one): a sanitizer's own would not pair with free.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return Counted(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return Counted(n);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

// Allocations made while `frames` frames run.
template <class World>
long AllocationsOver(World& h, long frames) {
  {
    void* warm[2];
    backtrace(warm, 2);  // loads the unwinder before counting starts
  }
  g_news = 0;
  g_traced = 0;
  g_counting = true;
  h.Frames(frames);
  g_counting = false;
  const long n = g_news;
  for (int i = 0; i < g_traced; ++i) {
    std::fprintf(stderr, "---- allocation %d\n", i + 1);
    backtrace_symbols_fd(g_trace[i], g_traceDepth[i], STDERR_FILENO);
  }
  return n;
}

const char* const kRecord = pttest::kMagmaTank;

TEST(LiquidAllocations, WarmFramesOfASettledLiquidLevelAllocateNothing) {
  pttest::LevelHarness h;
  ASSERT_TRUE(h.ok()) << h.error();
  h.game().drawEveryFrame = true;  // the surface drawn each frame is part of what may not allocate
  ASSERT_TRUE(h.LoadRecord(kRecord));
  // Warm: the water falls on the magma, stones come out of their pools, and the liquids settle; then the
  // frames of a settled level (bodies, smoke on the magma, the surface drawn each frame) must not allocate.
  h.Seconds(5.5);
  ASSERT_GT(game::MetaballParticle::Active().size(), 60u);
  EXPECT_EQ(AllocationsOver(h, 60), 0) << "settled liquid frames allocated";
}

// Frames where water meets magma: stones come out of their pools, particles are held and recycled on
// delayed calls, the collision sound starts on pooled channels and returns them on routines. Two plays
// of the level warm the pools; the third play's reaction frames must allocate nothing.
TEST(LiquidAllocations, ReactionFramesOfAWarmLevelAllocateNothing) {
  if (!engine::block_pool::Pooling()) GTEST_SKIP() << "delayed calls and routines come from the heap in this build";
  pttest::LevelHarness h;
  ASSERT_TRUE(h.ok()) << h.error();
  auto untilReaction = [&] {
    EXPECT_TRUE(h.LoadRecord(kRecord));
    return h.FramesUntil([] { return game::MetaballParticle::Active().size() < 120; }, 600);
  };
  for (int warm = 0; warm < 2; ++warm) {
    ASSERT_GE(untilReaction(), 0);
    h.Seconds(4);
  }
  ASSERT_GE(untilReaction(), 0) << "no reaction";
  const size_t before = game::MetaballParticle::Active().size();
  EXPECT_EQ(AllocationsOver(h, 30), 0) << "reaction frames allocated";
  EXPECT_LT(game::MetaballParticle::Active().size() + 10, before) << "too few reactions in the frames counted";
}

// Counts the touches it hears of.
struct Touches : engine::Component {
  int enters = 0, exits = 0;
  void OnCollisionEnter2D(const engine::Collision2D& c) override { enters += c.contactCount() > 0; }
  void OnCollisionExit2D(const engine::Collision2D&) override { ++exits; }
};

TEST(LiquidAllocations, TouchesThatComeAndGoAreDeliveredWithoutAllocating) {
  pttest::LevelWorld world;
  std::string error;
  ASSERT_TRUE(world.Start(&error)) << error;
  engine::GameObject* floor = engine::GameObject::Create("Floor");
  floor->AddComponent<engine::BoxCollider2D>()->SetSize({20, 1});
  std::vector<engine::GameObject*> balls;
  std::vector<Touches*> touches;
  for (int i = 0; i < 20; ++i) {
    engine::GameObject* b = engine::GameObject::Create("Ball");
    b->AddComponent<engine::Rigidbody2D>();
    b->AddComponent<engine::CircleCollider2D>()->SetRadius(0.1f);
    touches.push_back(b->AddComponent<Touches>());
    balls.push_back(b);
  }
  // Each round lifts the balls and lets them land: every touch ends and begins again.
  auto round = [&] {
    for (size_t i = 0; i < balls.size(); ++i) balls[i]->transform().SetPosition({-5.0f + 0.5f * float(i), 1.5f, 0});
    world.Frames(45);
  };
  round();
  round();
  int enters = 0;
  for (Touches* t : touches) enters -= t->enters;
  EXPECT_EQ(AllocationsOver(world, 0), 0);  // counting itself allocates nothing
  long n = 0;
  for (int r = 0; r < 2; ++r) {
    for (size_t i = 0; i < balls.size(); ++i) balls[i]->transform().SetPosition({-5.0f + 0.5f * float(i), 1.5f, 0});
    n += AllocationsOver(world, 45);
  }
  for (Touches* t : touches) enters += t->enters;
  EXPECT_GE(enters, 40) << "the balls did not land again";
  EXPECT_EQ(n, 0) << "contact delivery allocated";
  world.Stop();
}

}  // namespace

