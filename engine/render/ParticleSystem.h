#pragma once
// Particles for sparks, splashes, coin bursts and dust. A system plays cycles of `duration` seconds
// (again and again when looping), emitting rateOverTime particles a second plus its bursts at their times
// in the cycle. Each particle starts with a lifetime, speed, size and rotation picked in the start
// ranges (Random::Main(), so a seeded run repeats), moves in a straight line bent by gravity, and is drawn
// as a circle, or as an SVG sprite when `sprite` is set, in its start colour times the colour over its
// lifetime.
//
// Shapes emit in the object's local space: Circle from a disc (outward), Cone from a base segment across
// the object's up axis (up, spread by shapeAngle), Box from a rectangle (up). radiusThickness 1 emits
// from the whole disc or base, 0 from its rim only. In World simulation space particles stay where they
// were emitted when the object moves; in Local space they move with it.
//
// Simulation runs once a frame after LateUpdate, in game time (or real time with useUnscaledTime).
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/render/Renderable.h"

namespace engine {

class Random;

// A value picked uniformly in [min, max] for each particle.
struct ParticleRange {
  float min = 0, max = 0;
  constexpr ParticleRange() = default;
  constexpr ParticleRange(float v) : min(v), max(v) {}
  constexpr ParticleRange(float lo, float hi) : min(lo), max(hi) {}
  float Pick(Random& random) const;
};

// `count` particles at `time` into each cycle, `cycles` times `repeatInterval` apart.
struct ParticleBurst {
  float time = 0;
  int count = 10;
  int cycles = 1;
  float repeatInterval = 0.01f;
};

enum class ParticleShape { Circle = 0, Cone = 1, Box = 2 };
enum class ParticleSimulationSpace { Local = 0, World = 1 };
enum class ParticleStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

struct Particle {
  Vec2 position;  // in the simulation space
  Vec2 velocity;  // units per second, in the simulation space
  float age = 0, lifetime = 1;
  float size = 0.1f;     // world units across
  float rotation = 0;    // degrees
  Color color;           // start colour
};

class ParticleSystem : public Renderable {
 public:
  // Main
  float duration = 1;
  bool looping = true;
  bool playOnAwake = true;
  float startDelay = 0;
  ParticleRange startLifetime{1};
  ParticleRange startSpeed{2};
  ParticleRange startSize{0.1f};
  ParticleRange startRotation{0};
  Color startColor = Color::White();
  float gravityModifier = 0;
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  bool useUnscaledTime = false;
  int maxParticles = 1000;
  // Emission
  float rateOverTime = 10;
  std::vector<ParticleBurst> bursts;
  // Shape
  ParticleShape shape = ParticleShape::Cone;
  float shapeRadius = 0.1f;
  float shapeAngle = 25;  // degrees either side of up, for Cone
  Vec2 shapeBoxSize{1, 1};
  float radiusThickness = 1;
  // Colour over lifetime: multiplies the start colour, from the first stop at birth to the second at death.
  bool colorOverLifetime = false;
  Color colorOverLifetimeStart = Color::White();
  Color colorOverLifetimeEnd{1, 1, 1, 0};
  // Look
  std::string sprite;  // SVG under assets/, no extension; empty = plain circles
  bool additive = false;
  // Non-zero: the system draws its picks from a generator of its own, seeded with this at every Play, so
  // a presentation effect neither uses nor shifts the shared stream (and looks the same each time).
  int seed = 0;

  static constexpr float kGravity = -9.81f;

  ParticleSystem();
  ~ParticleSystem() override;

  // Starts a stopped system, or one whose single cycle is over, from the beginning of its cycle; resumes a
  // paused one; does nothing to one that is emitting.
  void Play();
  // Stops emitting; the particles already out live on unless cleared.
  void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  // Freezes the system (particles stay drawn) until Play.
  void Pause();
  void Clear();
  // Emits n particles now, playing or not.
  void Emit(int n);
  // Advances the system by dt seconds (what each frame does).
  void Simulate(float dt);

  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isEmitting() const { return playing_ && emitting_; }
  bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
  // Emitting, or particles still alive.
  bool IsAlive() const { return isEmitting() || !particles_.empty(); }
  int particleCount() const { return int(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Seconds into the current cycle.
  float time() const { return cycleTime_; }

  void OnEnable() override;
  void OnDisable() override;
  void AfterUpdate() override;
  void Draw(const RenderContext& ctx) override;

 private:
  void EmitOne(Random& random, const Affine& world);
  void EmitBetween(float from, float to, bool closedEnd);

  Random& Picks();

  std::vector<Particle> particles_;
  std::unique_ptr<Random> ownRandom_;
  bool playing_ = false, paused_ = false, emitting_ = false;
  float cycleTime_ = 0, delayLeft_ = 0, rateCarry_ = 0;
  // Drawing scratch, kept to spare allocations.
  std::vector<Vertex> verts_;
  std::vector<int> idx_;
};

}  // namespace engine
