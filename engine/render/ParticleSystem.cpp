/*
 * Emits, moves and draws particles on the CPU. AfterUpdate passes the frame time to Simulate,
 * which moves the living particles and then walks the emission clock through EmitBetween, Emit and
 * EmitOne. Play, Stop and Pause mostly set flags that Simulate reads: emitting_ ends with the
 * cycle or a stop, while playing_ can outlast it until the last particle dies. Draw turns the
 * survivors into one batch of triangles.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
constexpr int kMaxCyclesPerStep = 64;  // a tiny duration must not spin a frame
constexpr int kHardParticleCap = 100000;
}  // namespace

// An empty, reversed or NaN range returns min without using up a random number.
float ParticleRange::Pick(Random& random) const {
  if (!(max > min)) return min;
  return random.Range(min, max);
}

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::Play() {
  if (paused_) {
    // Resuming keeps the cycle time, the rate carry and the remaining delay.
    paused_ = false;
    return;
  }
  // A one-shot effect that has finished emitting starts over (its last particles live on).
  if (playing_ && emitting_) return;
  playing_ = true;
  emitting_ = true;
  // Reseeding on each start makes a seeded effect repeat its picks. The cast through uint32_t
  // keeps a negative seed from sign-extending: -1 becomes 4294967295.
  if (seed != 0) ownRandom_ = std::make_unique<Random>(uint64_t(uint32_t(seed)));
  cycleTime_ = 0;
  rateCarry_ = 0;
  delayLeft_ = std::max(startDelay, 0.0f);
}

// Without the clear option, living particles stay and Simulate keeps moving them until they
// expire.
void ParticleSystem::Stop(ParticleStopBehavior behavior) {
  playing_ = false;
  emitting_ = false;
  paused_ = false;
  cycleTime_ = 0;
  rateCarry_ = 0;
  if (behavior == ParticleStopBehavior::StopEmittingAndClear) particles_.clear();
}

void ParticleSystem::Pause() { paused_ = true; }

void ParticleSystem::Clear() { particles_.clear(); }

// Works without Play. The world matrix is fetched once for the whole batch.
void ParticleSystem::Emit(int n) {
  if (n <= 0) return;
  Random& random = Picks();
  Affine world = transform().WorldMatrix();
  for (int i = 0; i < n; ++i) EmitOne(random, world);
}

Random& ParticleSystem::Picks() {
  if (seed == 0) return Random::Main();
  // Emit may run before Play has made the generator.
  if (!ownRandom_) ownRandom_ = std::make_unique<Random>(uint64_t(uint32_t(seed)));
  return *ownRandom_;
}

void ParticleSystem::OnEnable() {
  Renderable::OnEnable();
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  Stop(ParticleStopBehavior::StopEmittingAndClear);
  Renderable::OnDisable();
}

void ParticleSystem::AfterUpdate() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

// At the cap a particle is dropped, not queued, and no random numbers are drawn. For a seeded
// effect the order of the picks below is part of the result: reordering them changes its look.
void ParticleSystem::EmitOne(Random& random, const Affine& world) {
  int cap = std::clamp(maxParticles, 0, kHardParticleCap);
  if (int(particles_.size()) >= cap) return;
  Vec2 pos, dir{0, 1};
  float radius = std::max(shapeRadius, 0.0f);
  float thick = std::clamp(radiusThickness, 0.0f, 1.0f);
  switch (shape) {
    case ParticleShape::Circle: {
      float a = random.Range(0.0f, 2 * kPi);
      // sqrt keeps the disc evenly filled; thickness 0 puts every particle on the rim.
      float r = radius * std::sqrt(1 - thick * random.Value());
      dir = {std::cos(a), std::sin(a)};
      pos = dir * r;
      break;
    }
    case ParticleShape::Cone: {
      float angle = std::clamp(shapeAngle, 0.0f, 90.0f) * kDeg2Rad;
      float side = random.Value() < 0.5f ? -1.0f : 1.0f;
      float f = side * (1 - thick * random.Value());  // -1..1 across the base
      // The lean follows the place on the base: with a 30 degree angle, the centre shoots straight
      // up and the right edge 30 degrees to the right. A base without width has no such place, so
      // the angle is random.
      float a = radius > 0 ? f * angle : random.Range(-angle, angle);
      pos = {f * radius, 0};
      dir = {std::sin(a), std::cos(a)};
      break;
    }
    case ParticleShape::Box: {
      pos = {random.Range(-0.5f, 0.5f) * shapeBoxSize.x, random.Range(-0.5f, 0.5f) * shapeBoxSize.y};
      break;
    }
  }
  Particle p;
  // The floor keeps the division by lifetime in Draw valid.
  p.lifetime = std::max(startLifetime.Pick(random), 1e-3f);
  float speed = startSpeed.Pick(random);
  p.size = std::max(startSize.Pick(random), 0.0f);
  p.rotation = startRotation.Pick(random);
  p.color = startColor;
  if (simulationSpace == ParticleSimulationSpace::World) {
    p.position = world.Point({pos, 0}).xy();
    // Normalising after the transform keeps the object's scale out of the speed. World particles
    // are converted once, here, so moving the object later does not drag them along.
    p.velocity = world.Vector({dir, 0}).xy().Normalized() * speed;
  } else {
    p.position = pos;
    p.velocity = dir * speed;
  }
  if (!std::isfinite(p.position.x) || !std::isfinite(p.position.y)) return;
  particles_.push_back(p);
}

// The range includes from but not to, so a burst on the boundary of two steps fires once.
// closedEnd also admits the end itself.
void ParticleSystem::EmitBetween(float from, float to, bool closedEnd) {
  int n = 0;
  for (const ParticleBurst& b : bursts) {
    int cycles = std::max(b.cycles, 1);
    float interval = std::max(b.repeatInterval, 1e-3f);
    for (int k = 0; k < cycles; ++k) {
      float t = b.time + float(k) * interval;
      if (t >= from && (t < to || (closedEnd && t <= to))) n += std::max(b.count, 0);
    }
  }
  // The fraction is carried over between steps. A rate of 10 with steps of 0.016 adds 0.16 each
  // time; the seventh reaches 1.12, emits one particle and keeps 0.12.
  rateCarry_ += std::max(rateOverTime, 0.0f) * (to - from);
  int fromRate = int(rateCarry_);
  rateCarry_ -= float(fromRate);
  Emit(n + fromRate);
}

void ParticleSystem::Simulate(float dt) {
  if (paused_ || !(dt > 0) || !std::isfinite(dt)) return;

  // Existing particles first, so the newly emitted ones appear where they are born.
  Vec2 gravity{0, kGravity * gravityModifier};
  // Local particles pass through the world matrix in Draw, so gravity goes through its inverse
  // here to still pull down in the world when the object is turned or scaled.
  if (simulationSpace == ParticleSimulationSpace::Local && gravityModifier != 0)
    gravity = transform().WorldMatrix().Inverse().Vector({gravity, 0}).xy();
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity is updated before position, so gravity already affects this step's move.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!playing_ || !emitting_) {
    if (!emitting_ && particles_.empty()) playing_ = false;
    return;
  }
  float left = dt;
  // Only the time left after the delay emits: a delay of 0.01 in a step of 0.016 leaves 0.006.
  if (delayLeft_ > 0) {
    float used = std::min(delayLeft_, left);
    delayLeft_ -= used;
    left -= used;
  }
  float cycle = std::max(duration, 1e-3f);
  // Splits the step at cycle ends. With duration 1, cycleTime_ 0.9 and 0.3 left, a looping effect
  // emits over 0.9 to 1, then 0 to 0.2. Time still left at the guard limit is dropped.
  for (int guard = 0; left > 0 && emitting_ && guard < kMaxCyclesPerStep; ++guard) {
    float step = std::min(left, cycle - cycleTime_);
    bool endsCycle = cycleTime_ + step >= cycle;
    // A burst at exactly the end of a single cycle still fires; a looping one fires as the next start.
    EmitBetween(cycleTime_, cycleTime_ + step, endsCycle && !looping);
    cycleTime_ += step;
    left -= step;
    if (endsCycle) {
      if (looping) {
        cycleTime_ = 0;
      } else {
        cycleTime_ = cycle;
        emitting_ = false;
      }
    }
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Draw(const RenderContext& ctx) {
  if (particles_.empty()) return;
  bool local = simulationSpace == ParticleSimulationSpace::Local;
  Affine world = transform().WorldMatrix();
  // Square root of the area scale, so a particle keeps its proportions under uneven scaling: 2 by
  // 8 gives 4.
  float scale = local ? std::sqrt(std::fabs(world.Determinant2D())) : 1.0f;

  const Texture* tex = nullptr;
  Vec2 aspect{1, 1};  // sprite width and height over its longer side
  if (!sprite.empty()) {
    float largest = 0;
    for (const Particle& p : particles_) largest = std::max(largest, p.size);
    // One texture, made for the largest particle, serves the whole batch; smaller ones shrink it.
    int px = int(std::ceil(largest * scale * ctx.ppu));
    if (px < 1) return;
    TextureCache& cache = ctx.renderer->Textures();
    tex = cache.Svg(sprite, px, px);
    Vec2 nat = cache.SvgNaturalSize(sprite);
    float longSide = std::max(nat.x, nat.y);
    // A particle's size is its sprite's longer side: 100 by 50 gives {1, 0.5}.
    if (longSide > 0) aspect = nat / longSide;
  }

  verts_.clear();
  idx_.clear();
  for (const Particle& p : particles_) {
    Color c = p.color;
    if (colorOverLifetime)
      c = c * Color::Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
    if (c.a <= 0) continue;
    Vec2 at = ctx.ToScreen(local ? world.Point({p.position, 0}).xy() : p.position);
    float half = p.size * scale * ctx.ppu / 2;
    if (!(half > 0.05f)) continue;
    int base = int(verts_.size());
    if (tex) {
      float rad = -p.rotation * kDeg2Rad;  // counter-clockwise in the world is clockwise on screen
      // ay is ax turned a quarter, so the quad stays rectangular at any rotation.
      Vec2 ax{std::cos(rad), std::sin(rad)}, ay{-ax.y, ax.x};
      Vec2 hx = ax * (half * aspect.x), hy = ay * (half * aspect.y);
      verts_.push_back({at - hx - hy, c, {0, 0}});
      verts_.push_back({at + hx - hy, c, {1, 0}});
      verts_.push_back({at + hx + hy, c, {1, 1}});
      verts_.push_back({at - hx + hy, c, {0, 1}});
      idx_.insert(idx_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    } else {
      // Without a texture a particle is a disc with edges of about 4 pixels: a half size of 10
      // gives 62.8 / 4, rounded up to 16 segments.
      int segs = std::clamp(int(std::ceil(2 * kPi * half / 4)), 6, 32);
      verts_.push_back({at, c, {0.5f, 0.5f}});
      for (int k = 0; k < segs; ++k) {
        float a = 2 * kPi * float(k) / float(segs);
        verts_.push_back({at + Vec2{std::cos(a), std::sin(a)} * half, c, {}});
        // The modulo joins the last segment to the first rim vertex.
        idx_.insert(idx_.end(), {base, base + 1 + k, base + 1 + (k + 1) % segs});
      }
    }
  }
  if (idx_.empty()) return;
  ctx.renderer->SetBlendMode(additive ? BlendMode::Add : BlendMode::Normal);
  ctx.renderer->DrawTriangles(tex, verts_.data(), int(verts_.size()), idx_.data(), int(idx_.size()));
  // Additive blending must not leak into whatever is drawn next.
  ctx.renderer->SetBlendMode(BlendMode::Normal);
}

}  // namespace engine
