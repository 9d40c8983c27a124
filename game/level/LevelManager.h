#pragma once
// Runs one level at a time: loads its asset and builds it, counts the player's engaged tools and sets
// the hero walking when enough are, counts targets from the reports of characters and treasure, decides
// win or loss, moves the frontier, the lives and the IQ score, raises the end-of-level events, and offers
// the interstitial checkpoints the menus pass between levels. It also saves the three records when the
// game goes to the background or exits, and reads them again on return.
//
// Work started for a level belongs to it: the delayed EndGame calls die with the level root and are
// cancelled by Clear(), which every load, replay and scene reload goes through, so a stale call never
// ends the next level.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "game/core/Condition.h"
#include "game/core/EventKey.h"
#include "game/core/SingletonFreeAlive.h"

namespace game {

class LevelData;
class LevelHardData;

class LevelManager : public SingletonFreeAlive<LevelManager> {
 public:
  static constexpr float kWinDelay = 0.8f;            // real seconds before EndGame on a win
  static constexpr float kLoseDelay = 0.3f;           // ... on a loss
  static constexpr float kInterstitialDelay = 0.15f;  // real seconds before a checkpoint's action runs
  static constexpr int kLoadsPerSceneReload = 5;
  static constexpr engine::Vec3 kLevelPosition{0, -0.42f, 0};
  static constexpr const char* kPetTemplate = "Prefabs/Pets/LevelPet";

  int currentLevel = 0;
  engine::Handle<LevelData> curLvlGO;
  int currentTarget = 0;  // -1: lost
  bool hasFinish = false;
  int currentActived = 0;
  bool lastTimePlayIsOld = false;
  bool lastTimePlayIsWin = false;
  int currentPlay = 0;
  bool alreadyShowVideo = false;
  bool forCreatingLevel = true;  // the game scene sets it false (then the home panel opens at start)
  engine::Handle<engine::GameObject> heroPosDemo;   // authoring references, unused in play
  engine::Handle<engine::GameObject> handTutorial;

  // ---- connection points of parts that are not built yet; each call is skipped while unset ----
  struct Links {
    std::function<void()> showHomePanel;            // the panel manager's home panel, dismissing the current
    std::function<void(bool)> setMenuLock;          // the panel manager's static input lock
    std::function<void()> requestRatePopup;         // the panel manager's ShowRate flag
    std::function<int()> getLastLevelPicker;        // the level select's static lastLevelPicker
    std::function<void(int)> setLastLevelPicker;
    std::function<void()> showInterstitial;         // the ads manager's interstitial
  };
  static Links& links();
  static void ResetLinks();

  // ---- read-only views of the running level ----
  game::Condition Condition() const;  // Princess when no level runs
  int Target() const;
  int ActiveRequired() const;
  int CurrentLevel() const { return currentLevel; }
  engine::GameObject* LevelGo() const;

  // ---- called by the menus ----
  // lvl -1: the current level again. See the scene-reload rule in the .cpp.
  void LoadLevel(int lvl, bool isReload = false, bool ignoreReloadScene = false);
  void NextLevel() { LoadLevel(currentLevel + 1, false, false); }
  void PreviousLevel();
  // Builds a level from a record text instead of an asset (tests, the level tool). It stays the
  // current level for replays (-1) until a level is loaded by index.
  void LoadLevelRecord(const std::string& record, int index = 0, const std::string& name = "Lv_record");
  // Destroys the running level now and cancels its pending calls.
  void Clear();
  void CheckShowInterstitial(std::function<void()> action);
  void CheckShowInterstitialReplay(std::function<void()> action);
  void CheckShowBanner();
  void AlreadyShowVideo(bool value) { alreadyShowVideo = value; }
  void ReloadScene();
  // The gift track: a won frontier level adds multiple x the step of the next gift to the stored progress
  // and raises PercentGiftChange; at 100 the gift is taken and given at once (skin bought and announced,
  // unlimited lives as 15 minutes of immunity).
  void AddPercentGift(float multiple);
  // One more step of the track (a bonus on top of the level's own).
  void BonusPercentGift();
  int NumberLevelShowAdsReplay() const { return 0; }

  // ---- event handlers (registered once, when the manager wakes) ----
  void ActiveObject(const EventKey::ActiveObject& e);
  void InteractiveToObject(const EventKey::EffectToObject& e);
  void ShowResultPanel(const EventKey::DoneAnimationHero& e);

  // The score update of a decided level (public for the menus' tests).
  void ChangeIQ(bool isWin);
  // A real-time delayed call that belongs to the running level: Clear() and the level root's end cancel it.
  void AddLevelCall(float delay, std::function<void()> fn);
  // Delayed calls of the running level still waiting.
  size_t PendingLevelCalls() const;

  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 protected:
  void OnAwake() override;

 private:
  // curLvlGO, else the LevelData found in the scene (which then becomes curLvlGO).
  LevelData* RunningLevel();
  void InitLevel(int lvl);
  void SpawnLevel(int level);
  void CheckFinish();
  void Win();
  void Lose();
  void Checkpoint(std::function<void()> action, bool replay);

  std::shared_ptr<const LevelHardData> literalLevel;
  std::vector<engine::TweenHandle> levelCalls;
  bool isService = false;  // this one woke as the instance (a rejected copy saves nothing)
};

}  // namespace game
