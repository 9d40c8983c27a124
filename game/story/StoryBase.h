#pragma once
// Directs the opening story: a goblin boss flies in, taunts the hero, strikes him down and carries the
// princess away, after which the story counts as won and level 1 starts.
//
// The story is a record of its own (kStoryAsset), built instead of level 1 when the player presses play
// at the very start (frontier 0) and has not seen it yet (the key kSeenKey). Step 0 is raised kStartDelay
// seconds after the record is built; every later step chains itself.
//
// Everything it starts belongs to its level: delayed calls and tweens target the director's object, and
// the pooled boss and princess live outside the level root, so that when the level goes (home, Clear(), a
// new level) the director's OnDestroy cancels the calls and recycles the actors.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "game/core/EventKey.h"

namespace game {

class BossAnimStory;
class HeroAnimStory;
class LevelManager;
class PrincessAnimStory;

class StoryBase : public engine::Component {
 public:
  static constexpr const char* kStoryAsset = "StoryHardData/Story";
  static constexpr const char* kSeenKey = "StorySeen";
  static constexpr float kStartDelay = 1.0f;
  // Low enough that the in-level bar never hides the boss or its bubble.
  static constexpr engine::Vec3 kBossStart{-4, 2.5f, 0};
  static constexpr float kBossArrive = 2.0f;        // units moved right, over kBossArriveSeconds
  static constexpr float kBossArriveSeconds = 1.0f;
  static constexpr float kBossLeaveX = 7.0f;
  static constexpr float kBossLeaveSeconds = 3.0f;
  static constexpr engine::Vec3 kPrincessOffset{1, 0, 0};
  // Held out in front and below, so that she shows beside the boss rather than behind it.
  static constexpr engine::Vec3 kCarryOffset{0.5f, -0.45f, 0};
  static constexpr int kCarriedOrder = -3;
  static constexpr float kLevelOneDelay = 2.0f;  // after the win, on the hero, before level 1 starts

  std::string Boss;      // pooled template
  std::string princess;  // pooled template
  engine::Handle<BossAnimStory> bossSpawned;
  engine::Handle<PrincessAnimStory> princessSpawned;
  engine::Handle<HeroAnimStory> heroSpawned;

  // True when play at this frontier builds the story instead of the level.
  static bool ShouldPlay(int frontier);
  static bool Seen();
  // Builds the story record as the running level; false (logged) when it cannot be built.
  static bool Play(LevelManager& manager);

  void Awake() override;
  void OnDestroy() override;

  void OnHeroStory(const EventKey::HeroStory& e);
  void OnStory(const EventKey::Story& e);
  void OnLoadGameFinished();

  int LastStep() const { return lastStep_; }
  // Calls and tweens of the story still waiting.
  size_t PendingCalls() const;

 private:
  void Step0();
  void Step1();
  void Step2();
  void Step3();
  void Step4();
  void Step5();
  void StartTaunt();
  void RaiseThree();
  void BossAttacks();
  void CatchPrincess();
  void CarryPrincess();
  void RaiseFour();
  void Finish();
  void Later(float seconds, void (StoryBase::*fn)());
  void Keep(engine::TweenHandle h);
  void RecycleActors();
  static void Raise(int step);

  bool subscribed_ = false;
  bool started_ = false;
  bool finished_ = false;
  int lastStep_ = -1;
  std::vector<engine::TweenHandle> calls_;
};

}  // namespace game
