#pragma once
// Plays orders on a shipped level in the real game, headless: every order boots a fresh game (fresh
// preference store, the seeded random service, the fixed 1/60 s clock, a fixed date) straight into the
// level as `pintower --level N` does, then acts through the real pointer path: input injected at screen
// points found from the level camera.
//
//   pin i:    a tap on a point of the pin that the pointer's picking gives to that pin
//   rope j:   a short swipe (0.1 s) across rope j that crosses no other rope and starts on nothing that
//             takes presses
//   slider k: a press on its track or one of its bars (locked sliders and a third press are not offered)
//   fan k:    a tap on the fan, which switches it on or off (a third press is not offered)
//
// Plates, doors, portals, pads, traps and heavy objects are never acted on: the level works them.
//
// Settling: at least 0.1 s, then until the level is still by game::autoplay::LevelMoving (no pin or
// slider moving, every awake dynamic body but a liquid's particles slower than settleSpeed, the awake
// particles' mean speed below liquidSettleSpeed), at most settleSeconds. Picking and settling are the
// autoplay scripts' own, so a solved order replays there as it was played here. After the last action: until the level manager decides or
// decideSeconds more pass (undecided). Only game time counts. Frames draw nothing and the online
// services are off, so an order costs only its simulation and says nothing unless something is wrong.
//
// The rounded state: positions of the level's bodies and pins rounded to 0.1, with which tools are used
// (pins pulled, ropes cut, slider and fan presses, fans on), hashed. What the clock moves for the whole
// level (saws, patrolling traps, travelling portal ends, a breathing head) is neither waited for nor
// part of it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/app/AutoplayLevel.h"
#include "tools/levelsolver/LevelSimulator.h"

namespace tools {

struct DriverOptions {
  std::string assetsDir;  // empty: the built-in assets folder
  // Non-empty: this level record is played instead of the level asset (as level number `levelNumber`).
  std::string record;
  uint64_t seed = 7;
  double settleSeconds = 5;
  double decideSeconds = 30;
  float settleSpeed = 0.05f;  // world units per second
  float liquidSettleSpeed = 0.15f;  // mean over the awake particles, world units per second
  // Above 0: no settling; every action is followed by exactly this many game seconds (the player who
  // does not wait). A timing-free order wins this way too.
  double actionGap = 0;
  // The screen: the level's shape (9:16); the camera keeps the same view of the world at any size of
  // that shape. Nothing is drawn on it; pointer points go through it.
  int width = 90;
  int height = 160;
};

class LevelDriver : public LevelSimulator {
 public:
  static constexpr double kMinSettleSeconds = 0.1;
  static constexpr float kSwipeHalfLength = game::autoplay::kSwipeHalfLength;

  LevelDriver(int levelNumber, DriverOptions options = {});
  ~LevelDriver() override;
  LevelDriver(const LevelDriver&) = delete;
  LevelDriver& operator=(const LevelDriver&) = delete;

  PlayResult Play(const std::vector<SolverAction>& order) override;

  // The steps of Play, for inspection. Boot leaves the fresh game running on the level until Shutdown
  // (or the next Boot).
  bool Boot(std::string* error);
  void Shutdown();
  std::vector<SolverAction> Available();
  // False (logged) when the action has nothing to act on. `input`, when given, receives the pintower
  // argument that performs the same action ("" when it had nothing to act on).
  bool Act(const SolverAction& action, std::string* input = nullptr);
  // Settles after an action; answers the game seconds waited.
  double Settle();
  Outcome Decision() const;
  uint64_t StateHash() const;
  double GameSeconds() const;  // since the level started
  // Runs n frames of the fixed clock as they are.
  void StepFrames(long n);
  // From now on the wall seconds of every frame this driver runs are appended to `into` (benchmarks);
  // nullptr stops. Boot and Shutdown keep it.
  void TimeFrames(std::vector<double>* into);
  int pins() const;
  int ropes() const;
  int sliders() const;
  int fans() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tools
