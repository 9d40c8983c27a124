// Particle systems stepped by a real engine (one frame = 1/60 s unless said otherwise).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SceneTestUtil.h"

using namespace engine;
using namespace rendertest;

namespace {

// Steps a booted engine frame by frame and reads the particles directly. A test that calls Boot
// again makes its systems anew, as the old ones belong to the previous run.
class Particles : public SceneTest {
 protected:
  // A system that does nothing until told: no rate, long lives, still particles.
  ParticleSystem* Make(Vec3 pos = {0, 0, 0}) {
    GameObject* go = GameObject::Create("Fx");
    go->transform().SetPosition(pos);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    // A new system starts playing as soon as it is added, before playOnAwake can be switched off,
    // so it has to be stopped and emptied as well.
    ps->Stop(ParticleStopBehavior::StopEmittingAndClear);
    ps->rateOverTime = 0;
    // Longer than any test runs, so the particle count equals the number emitted unless a test
    // shortens it.
    ps->startLifetime = 100;
    ps->startSpeed = 0;
    // One cycle is 60 frames, the base for the frame counts in the tests.
    ps->duration = 1;
    ps->shapeRadius = 0;
    return ps;
  }
};

TEST_F(Particles, BurstsFireTheirCountAtTheirTimes) {
  ParticleSystem* ps = Make();
  ps->looping = false;
  // The fields of a burst are its time, its count, the number of repeats and the interval between
  // them. Left out, the last two mean a single shot.
  ps->bursts = {{0, 30}, {0.5f, 5, 3, 0.1f}};  // 30 at once; then 5 at 0.5, 0.6 and 0.7
  Frame();
  EXPECT_EQ(ps->particleCount(), 0) << "not playing";
  ps->Play();
  Frame();
  EXPECT_EQ(ps->particleCount(), 30) << "a burst at 0 fires on the first step";
  Frames(27);  // t = 0.467
  EXPECT_EQ(ps->particleCount(), 30);
  Frames(6);  // t = 0.567
  EXPECT_EQ(ps->particleCount(), 35);
  Frames(12);  // t = 0.767
  EXPECT_EQ(ps->particleCount(), 45);
  Frames(30);
  // 76 steps since Play make 1.27 s, past the 1 s cycle. Looping is off, so the burst at 0 does
  // not fire again; emission has ended, but the particles keep the system alive.
  EXPECT_EQ(ps->particleCount(), 45) << "one cycle only";
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->IsAlive());
}

TEST_F(Particles, LoopingRepeatsRateAndBurstsEveryCycle) {
  ParticleSystem* ps = Make();
  ps->rateOverTime = 20;
  ps->bursts = {{0.5f, 5}};
  ps->Play();
  Frames(120);  // 2 s: 40 from the rate, bursts at 0.5 and 1.5
  // 20 a second over 2 s gives 40, and two bursts of 5 make it 50. One particle of slack allows
  // for rounding in the frame steps.
  EXPECT_NEAR(ps->particleCount(), 50, 1);
  EXPECT_TRUE(ps->isEmitting());
  Frames(60);
  EXPECT_NEAR(ps->particleCount(), 75, 1);

  // Long frames split across cycle ends: a burst is not skipped by a big step.
  Boot(1);
  ps = Make();
  ps->bursts = {{0.95f, 1}};
  ps->Play();
  // The steps end at 0.3, 0.6, 0.9 and 1.2, so the last one passes both the burst at 0.95 and the
  // cycle end at 1. The part up to 1 must be handled before time wraps round, or the burst would
  // be lost.
  for (int i = 0; i < 4; ++i) Frame(0.3);  // 1.2 s
  EXPECT_EQ(ps->particleCount(), 1);
}

TEST_F(Particles, SingleCycleEndsAndTheSystemStops) {
  ParticleSystem* ps = Make();
  ps->looping = false;
  ps->rateOverTime = 10;
  ps->startLifetime = 0.5f;
  ps->Play();
  Frames(30);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_GT(ps->particleCount(), 0);
  // 105 frames are 1.75 s. The last particle is born by 1 s and lives 0.5 s, so everything is gone
  // by then and the system stops by itself.
  Frames(75);  // past the cycle and every lifetime
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->IsAlive());
  EXPECT_TRUE(ps->isStopped());

  // Play again: a one-shot restarts, even with its last particles still out.
  ps->startLifetime = 100;
  ps->rateOverTime = 0;
  ps->bursts = {{0, 3}};
  ps->Play();
  Frames(70);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_EQ(ps->particleCount(), 3);
  // The cycle is over, so Play begins again at time 0 and the burst fires once more: 3 old
  // particles and 3 new ones.
  ps->Play();
  Frame();
  EXPECT_EQ(ps->particleCount(), 6);
}

TEST_F(Particles, StopPauseClearAndEmit) {
  ParticleSystem* ps = Make();
  ps->rateOverTime = 60;
  ps->startSpeed = 1;
  ps->Play();
  Frames(30);
  int n = ps->particleCount();
  EXPECT_NEAR(n, 30, 1);

  ps->Stop();  // let them finish
  Frames(30);
  EXPECT_EQ(ps->particleCount(), n) << "no new ones, the old ones live on";
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->IsAlive());
  // Between playing and stopped: emission has ended, but the system counts as stopped only once
  // its last particle is gone.
  EXPECT_FALSE(ps->isStopped());

  ps->Play();
  Frames(10);
  ps->Pause();
  // A copy, taken to compare with the same particle later. It moves at speed 1 and lives long
  // enough to stay at the front.
  Vec2 before = ps->particles().front().position;
  int paused = ps->particleCount();
  Frames(30);
  EXPECT_EQ(ps->particleCount(), paused);
  EXPECT_EQ(ps->particles().front().position, before) << "paused particles hold still";
  EXPECT_TRUE(ps->isPaused());
  ps->Play();  // resumes
  Frame();
  EXPECT_GT(ps->particleCount(), paused);
  EXPECT_NE(ps->particles().front().position, before);

  ps->Stop(ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());

  ps->Emit(7);  // works while stopped
  EXPECT_EQ(ps->particleCount(), 7);
  // A negative count adds nothing and removes nothing.
  ps->Emit(-3);
  EXPECT_EQ(ps->particleCount(), 7);
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);

  ps->maxParticles = 10;
  // The limit holds for Emit too: 10 are made and the other 40 are dropped.
  ps->Emit(50);
  EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(Particles, SeededRunsRepeat) {
  auto run = [&](uint64_t seed) {
    // The system has no seed of its own here, so it draws from the engine's random stream, which
    // Boot starts from the given seed.
    Boot(seed);
    ParticleSystem* ps = Make();
    ps->shape = ParticleShape::Circle;
    ps->shapeRadius = 1;
    ps->startSpeed = {1, 4};
    ps->startLifetime = {0.5f, 2};
    ps->startSize = {0.05f, 0.2f};
    ps->rateOverTime = 40;
    ps->gravityModifier = 0.3f;
    ps->Play();
    Frames(45);
    return ps->particles();
  };
  auto a = run(77), b = run(77), c = run(78);
  ASSERT_GT(a.size(), 10u);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_EQ(a[i].lifetime, b[i].lifetime);
    EXPECT_EQ(a[i].size, b[i].size);
  }
  // A different count already settles it and skips the loop, so c is never read past its end.
  bool differs = a.size() != c.size();
  for (size_t i = 0; !differs && i < a.size(); ++i) differs = !(a[i].position == c[i].position);
  EXPECT_TRUE(differs) << "another seed, another spray";
}

TEST_F(Particles, AnOwnSeedRepeatsEveryPlayAndLeavesTheSharedStreamAlone) {
  auto spray = [&](uint64_t engineSeed, uint64_t* nextShared) {
    Boot(engineSeed);
    ParticleSystem* ps = Make();
    ps->seed = 42;
    ps->shape = ParticleShape::Circle;
    ps->shapeRadius = 1;
    ps->startSpeed = {1, 4};
    ps->startSize = {0.05f, 0.2f};
    ps->bursts = {{0, 12}};
    ps->Play();
    Frames(5);
    // Copied, because the Stop below empties the system's own list.
    std::vector<Particle> first = ps->particles();
    // Played again, it sprays the same again.
    ps->Stop(ParticleStopBehavior::StopEmittingAndClear);
    ps->Play();
    Frames(5);
    // Checked without stopping the test, so the loop below is also bounded by the second size.
    EXPECT_EQ(ps->particles().size(), first.size());
    for (size_t i = 0; i < first.size() && i < ps->particles().size(); ++i)
      EXPECT_EQ(ps->particles()[i].position, first[i].position) << i;
    *nextShared = Random::Main().Next();
    return first;
  };
  uint64_t afterSpray = 0, afterOtherSeed = 0;
  auto a = spray(7, &afterSpray);
  auto b = spray(8, &afterOtherSeed);
  ASSERT_EQ(a.size(), 12u);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position) << "whatever the engine's seed";
  // A fresh boot with seed 7 gives the first number of the shared stream. It equals the one drawn
  // after the spray only if neither the spray nor its replay took any.
  Boot(7);
  EXPECT_EQ(Random::Main().Next(), afterSpray) << "the shared stream was not drawn from";
}

TEST_F(Particles, StartRangesAndShapes) {
  struct Case {
    const char* name;
    ParticleShape shape;
    float radius, angle, thickness;
    Vec2 box;
  };
  const Case cases[] = {
      {"circle rim", ParticleShape::Circle, 1.5f, 0, 0, {}},
      {"circle disc", ParticleShape::Circle, 1.5f, 0, 1, {}},
      {"cone from a point", ParticleShape::Cone, 0, 30, 1, {}},
      {"cone from a base", ParticleShape::Cone, 1, 30, 1, {}},
      {"box", ParticleShape::Box, 0, 0, 1, {2, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixed seed makes the 200 draws the same on each run, so the spread checks at the end
    // cannot fail by chance.
    Boot(5);
    ParticleSystem* ps = Make();
    ps->shape = c.shape;
    ps->shapeRadius = c.radius;
    ps->shapeAngle = c.angle;
    ps->radiusThickness = c.thickness;
    ps->shapeBoxSize = c.box;
    ps->startSpeed = {2, 3};
    ps->startSize = {0.1f, 0.3f};
    ps->startLifetime = {1, 2};
    // Emits without running a frame, so the positions and velocities below are the ones given at
    // birth.
    ps->Emit(200);
    float minAngle = 1e9f, maxAngle = -1e9f;
    for (const Particle& p : ps->particles()) {
      float speed = p.velocity.Length();
      ASSERT_GE(speed, 2 - 1e-4f);
      ASSERT_LE(speed, 3 + 1e-4f);
      ASSERT_GE(p.size, 0.1f - 1e-6f);
      ASSERT_LE(p.size, 0.3f + 1e-6f);
      ASSERT_GE(p.lifetime, 1 - 1e-6f);
      ASSERT_LE(p.lifetime, 2 + 1e-6f);
      float r = p.position.Length();
      Vec2 dir = p.velocity.Normalized();
      switch (c.shape) {
        case ParticleShape::Circle:
          // Thickness 0 puts births on the rim itself; 1 lets them fall anywhere in the disc,
          // where only the upper limit holds.
          if (c.thickness == 0) {
            ASSERT_NEAR(r, c.radius, 1e-4f);
          }
          ASSERT_LE(r, c.radius + 1e-4f);
          // Close to the centre the direction outward is not defined well enough to compare, and
          // dividing by r would blow up.
          if (r > 1e-3f) {
            ASSERT_GT(Vec2::Dot(dir, p.position / r), 0.999f) << "outward";
          }
          break;
        case ParticleShape::Cone: {
          ASSERT_NEAR(p.position.y, 0, 1e-5f);
          ASSERT_LE(std::fabs(p.position.x), c.radius + 1e-4f);
          // The arguments are swapped from the usual order so that up is 0: a direction of (0.5,
          // 0.866) gives 30 degrees.
          float a = std::atan2(dir.x, dir.y) * kRad2Deg;  // from up, positive to the right
          ASSERT_LE(std::fabs(a), c.angle + 0.01f);
          if (c.radius > 0) {
            // Position and angle must lean to the same side, so their product is not negative:
            // particles born left of the middle do not fly right.
            ASSERT_GE(a * p.position.x, -1e-4f) << "spreads outward from the base";
          }
          minAngle = std::min(minAngle, a), maxAngle = std::max(maxAngle, a);
          break;
        }
        case ParticleShape::Box:
          // The box size is the full width and height, so a box of 2 by 0.5 reaches 1 to each side
          // and 0.25 up and down.
          ASSERT_LE(std::fabs(p.position.x), c.box.x / 2 + 1e-4f);
          ASSERT_LE(std::fabs(p.position.y), c.box.y / 2 + 1e-4f);
          ASSERT_NEAR(dir.x, 0, 1e-5f);
          ASSERT_GT(dir.y, 0.999f);
          break;
      }
    }
    if (c.shape == ParticleShape::Cone) {
      // With an angle of 30 degrees, some particle must pass 24 on each side. A spread that is too
      // narrow would satisfy the limits above but fail here.
      EXPECT_LT(minAngle, -c.angle * 0.8f) << "the spread is used";
      EXPECT_GT(maxAngle, c.angle * 0.8f);
    }
  }
}

TEST_F(Particles, GravityAndUnscaledTime) {
  ParticleSystem* ps = Make();
  ps->gravityModifier = 1;
  ps->Emit(1);
  Frames(30);  // 0.5 s
  // Starting from rest, the velocity after half a second is half of kGravity, which is negative
  // and so points down.
  EXPECT_NEAR(ps->particles()[0].velocity.y, 0.5f * ParticleSystem::kGravity, 1e-3f);
  EXPECT_LT(ps->particles()[0].position.y, -1.1f);

  // At time scale 0 only the unscaled system moves on.
  ParticleSystem* scaled = Make();
  ParticleSystem* unscaled = Make();
  unscaled->useUnscaledTime = true;
  scaled->rateOverTime = unscaled->rateOverTime = 30;
  scaled->Play();
  unscaled->Play();
  // Scaled time now stands still, while the unscaled system still gets 60 steps of 1/60 s: 30 a
  // second for 1 s.
  engine->time().timeScale = 0;
  Frames(60);
  EXPECT_EQ(scaled->particleCount(), 0);
  EXPECT_NEAR(unscaled->particleCount(), 30, 1);
}

TEST_F(Particles, PlayOnAwakeAndDisableClears) {
  // Made without the fixture's helper, since that one turns playOnAwake off.
  auto* ps = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
  // Set after the system began to play but before its first step, so a burst at time 0 can still
  // fire.
  ps->bursts = {{0, 4}};
  ps->rateOverTime = 0;
  EXPECT_TRUE(ps->isPlaying()) << "plays as soon as it is enabled";
  Frame();
  EXPECT_EQ(ps->particleCount(), 4);
  ps->gameObject()->SetActive(false);
  // Cleared by the deactivation itself, with no frame in between.
  EXPECT_EQ(ps->particleCount(), 0);
  Frames(5);
  EXPECT_EQ(ps->particleCount(), 0) << "an inactive system does not run";
  ps->gameObject()->SetActive(true);
  Frame();
  EXPECT_EQ(ps->particleCount(), 4) << "and starts over when it comes back";
}

TEST_F(Particles, DrawCirclesSpritesAdditiveAndSpaces) {
  ParticleSystem* ps = Make({-2, 0, 0});
  ps->startSize = 1;  // 20 pixels across
  ps->startColor = Color{1, 0, 0, 1};
  ps->Emit(1);
  Frame();
  EXPECT_TRUE(Near(AtWorld(-2, 0), kRed));
  // This point is 0.64 from the centre: outside a circle of radius 0.5, but inside the square
  // around it.
  EXPECT_TRUE(Near(AtWorld(-2.45f, 0.45f), kBlack)) << "round, not square";
  EXPECT_TRUE(Near(AtWorld(-2.4f, 0), kRed));

  // Local space moves with the object, world space stays where it was born.
  ps->transform().SetPosition({2, 0, 0});
  Frame();
  EXPECT_TRUE(Near(AtWorld(2, 0), kRed));
  EXPECT_TRUE(Near(AtWorld(-2, 0), kBlack));
  ps->Clear();
  ps->simulationSpace = ParticleSimulationSpace::World;
  ps->Emit(1);
  // The particle was born while the object stood at (2, 0) and must stay there when the object
  // leaves.
  ps->transform().SetPosition({0, 3, 0});
  Frame();
  EXPECT_TRUE(Near(AtWorld(2, 0), kRed));
  EXPECT_TRUE(Near(AtWorld(0, 3), kBlack));

  // Additive: two half-red particles on one spot add up; normal blending does not.
  ps->transform().SetPosition({2, 0, 0});
  ps->Clear();
  ps->startColor = Color{0.5f, 0, 0, 1};
  ps->Emit(2);
  Frame();
  // The top particle is opaque and covers the one below, so half red stays 0.5 of 255, about 128.
  // Additive drawing sums them to full red.
  EXPECT_NEAR(AtWorld(2, 0).r, 128, 4);
  ps->additive = true;
  Frame();
  EXPECT_NEAR(AtWorld(2, 0).r, 255, 4);

  // Colour over lifetime multiplies the start colour: half way through a white-to-clear fade.
  ps->additive = false;
  ps->Clear();
  ps->startColor = Color::White();
  ps->startLifetime = 1;
  ps->colorOverLifetime = true;
  ps->colorOverLifetimeStart = Color{0, 1, 0, 1};
  ps->colorOverLifetimeEnd = Color{0, 1, 0, 0};
  ps->Emit(1);
  Frames(30);
  // Half way through a life of 1 s the alpha has dropped to 0.5, which over black shows green as
  // about 128. One frame changes it by about 4, so the tolerance covers a step or two.
  EXPECT_NEAR(AtWorld(2, 0).g, 128, 10);
  EXPECT_EQ(AtWorld(2, 0).r, 0);

  // A sprite per particle.
  ps->Clear();
  ps->colorOverLifetime = false;
  // The start colour is still white from the step before, so the sprite shows in its own colour.
  ps->sprite = "scene/blue";
  ps->startLifetime = 100;
  ps->Emit(1);
  Frame();
  EXPECT_TRUE(Near(AtWorld(2, 0), kBlue));
  // This point is 0.57 from the centre, where the round default particle would leave black.
  EXPECT_TRUE(Near(AtWorld(2.4f, 0.4f), kBlue)) << "square art fills its square";
}

}  // namespace
