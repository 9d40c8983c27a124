#include "game/level/LevelManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Pool.h"
#include "engine/resources/Resources.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Logs.h"
#include "game/core/SoundManager.h"
#include "game/data/Constants.h"
#include "game/data/CountDownManager.h"
#include "game/data/GiftActionHero.h"
#include "game/data/GiftActionPet.h"
#include "game/data/GiftActionUnlimitedHeart.h"
#include "game/data/GiftFinishLevel.h"
#include "game/data/LevelHardData.h"
#include "game/data/ResourcesControlData.h"
#include "game/data/SaverData.h"
#include "game/data/Tracking.h"
#include "game/level/LevelData.h"

namespace game {

namespace {
constexpr int kGameScene = 1;
}

// One set of callbacks shared through a function-local static, created on first use. ResetLinks
// puts empty callbacks back.
LevelManager::Links& LevelManager::links() {
  static Links l;
  return l;
}

void LevelManager::ResetLinks() { links() = Links{}; }

// ---- views ----

game::Condition LevelManager::Condition() const {
  const LevelData* d = curLvlGO.Get();
  return d ? d->condition : game::Condition::Princess;
}

int LevelManager::Target() const {
  const LevelData* d = curLvlGO.Get();
  return d ? d->Target() : 1;
}

int LevelManager::ActiveRequired() const {
  const LevelData* d = curLvlGO.Get();
  return d ? d->activeRequired : 0;
}

engine::GameObject* LevelManager::LevelGo() const {
  const LevelData* d = curLvlGO.Get();
  return d ? d->gameObject() : nullptr;
}

// Handles of finished calls stay in the list until the next AddLevelCall, so the active ones are
// counted and the list's size is not used.
size_t LevelManager::PendingLevelCalls() const {
  return size_t(std::count_if(levelCalls.begin(), levelCalls.end(), [](const engine::TweenHandle& h) { return h.IsActive(); }));
}

// ---- lifecycle ----

void LevelManager::OnAwake() {
  // Marks this instance as the one that handles the records: without the flag, OnApplicationPause
  // and OnDestroy neither save nor load them.
  isService = true;
  auto& events = EventDispatcher::Instance();
  events.AddListener<EventKey::ActiveObject>(this, &LevelManager::ActiveObject);
  events.AddListener<EventKey::EffectToObject>(this, &LevelManager::InteractiveToObject);
  events.AddListener<EventKey::DoneAnimationHero>(this, &LevelManager::ShowResultPanel);
}

void LevelManager::Start() {
  if (forCreatingLevel) return;
  if (links().showHomePanel)
    links().showHomePanel();
  else
    Logs::Log("[LevelManager] no panel manager yet: the home panel is not shown");
}

void LevelManager::OnApplicationPause(bool paused) {
  if (!isService) return;
  if (paused) {
    if (!SaverData::SaveAllAt("pause")) Logs::LogError("[LevelManager] the records could not be saved on pause");
    return;
  }
  SaverData::LoadPlayerInfo();
  SaverData::LoadConfigInGame();
  SaverData::LoadSettingInfo();
  if (auto* countdown = CountDownManager::Instance()) countdown->OnResumeFromBackground();
}

void LevelManager::OnDestroy() {
  if (isService) {
    isService = false;
    if (!SaverData::SaveAllAt("exit")) Logs::LogError("[LevelManager] the records could not be saved at exit");
  }
  SingletonFreeAlive<LevelManager>::OnDestroy();
}

// ---- loading ----

void LevelManager::LoadLevel(int lvl, bool isReload, bool ignoreReloadScene) {
  // A real level number drops the literal record. With -1 the record stays, so a reload builds the
  // same literal level again.
  if (lvl >= 0) literalLevel.reset();
  currentPlay += 1;
  // Reloads raise the counter too but do not rebuild the scene, so a count that has reached the
  // threshold waits for the next plain load.
  if (currentPlay < kLoadsPerSceneReload || ignoreReloadScene || isReload) {
    InitLevel(lvl);
    return;
  }
  // Only next-level transitions come here: the game scene is rebuilt first (it sheds what piled up
  // during the last levels), and the level is built once it has loaded.
  currentPlay = 0;
  // Done before the scene load starts, so delayed calls of the old level cannot fire while it is
  // under way.
  Clear();
  auto& scenes = engine::Engine::Get().scenes();
  auto op = scenes.LoadSceneAsync(kGameScene);
  // The callback goes through a handle and not a raw this, because the manager may be gone by the
  // time the scene has loaded.
  engine::Handle<LevelManager> self(this);
  op->completed = [self, lvl] {
    if (LevelManager* m = self.Get()) m->InitLevel(lvl);
  };
  if (op->isDone) InitLevel(lvl);  // no game scene registered: build the level where we are
}

// Builds a level from record text instead of a numbered asset. The index is still stored as the
// current and saved level; a negative one becomes 0, and no upper limit is applied while
// literalLevel is set. This path raises currentPlay but does not rebuild the scene.
void LevelManager::LoadLevelRecord(const std::string& record, int index, const std::string& name) {
  auto asset = std::make_shared<LevelHardData>();
  asset->name = name;
  asset->InputData(record);
  asset->Preload();
  literalLevel = std::move(asset);
  currentPlay += 1;
  InitLevel(std::max(index, 0));
}

void LevelManager::PreviousLevel() {
  literalLevel.reset();
  // At level 0 this builds level 0 again.
  InitLevel(std::max(currentLevel - 1, 0));
}

// Resolves the level number before building: -1 means the current level, other negatives become 0,
// and with 10 assets a request for 12 becomes 9. With no assets the old level is cleared and the
// function stops before any StartNewLevel event.
void LevelManager::InitLevel(int lvl) {
  hasFinish = false;
  if (lvl == -1) lvl = currentLevel;
  lvl = std::max(lvl, 0);
  if (!literalLevel) {
    const int max = ResourcesControlData::Instance()->MaxLevel();
    if (max <= 0) {
      Clear();
      Logs::LogError("[LevelManager] there are no level assets; no level is loaded");
      return;
    }
    lvl = std::min(lvl, max - 1);
  }
  Clear();
  SpawnLevel(lvl);
  // Zeroed after the build, so counts changed while the objects were being placed do not carry
  // into play.
  currentTarget = 0;
  EventDispatcher::Instance().Dispatch(EventKey::StartNewLevel(currentLevel));
  if (auto* sound = SoundManager::Instance()) {
    sound->StopBackgroundMusic();
    sound->PlayBackgroundIngameMusic();
  }
  alreadyShowVideo = false;
}

void LevelManager::SpawnLevel(int level) {
  if (!literalLevel) level = std::min(level, ResourcesControlData::Instance()->MaxLevel() - 1);
  level = std::max(level, 0);
  currentLevel = level;
  SaverData::SetLevel(level);

  std::shared_ptr<const LevelHardData> asset =
      literalLevel ? literalLevel : ResourcesControlData::Instance()->GetLevel(level);
  if (!asset) {
    Logs::LogErrorFormat("[LevelManager] level {0} could not be loaded; nothing is built", level);
    return;
  }
  engine::GameObject* root = engine::GameObject::Create(asset->name);
  auto* data = root->AddComponent<LevelData>();
  curLvlGO = data;
  data->LoadLevelData(*asset);
  root->transform().SetPosition(kLevelPosition);
  // The pet taken along rides with the level: its perches, pending steps and pin end with it.
  if (SaverData::CurrentPetSelect() >= 0 && engine::Resources::Exists(kPetTemplate))
    engine::Resources::Instantiate(kPetTemplate, root);

  if (links().setLastLevelPicker) links().setLastLevelPicker(level);
  Tracking::Instance().StartLevel(level);
}

void LevelManager::Clear() {
  for (auto& call : levelCalls) call.Kill();
  levelCalls.clear();
  currentActived = 0;
  if (LevelData* d = curLvlGO.Get()) {
    // Pooled stones, drops and effects go back to their pools: the next level takes them again instead of
    // building its pools anew, and what waits in the pools no longer depends on how the last level went.
    engine::Pool::RecycleUnder(d->gameObject());
    engine::DestroyImmediate(d->gameObject());
  }
  curLvlGO.Reset();
}

// ---- tools and targets ----

LevelData* LevelManager::RunningLevel() {
  // A level built outside the manager (authoring, tests) still counts.
  if (!curLvlGO)
    if (auto* found = engine::Engine::Get().FindObjectOfType<LevelData>()) curLvlGO = found;
  // Null when no LevelData can be found; both event handlers then ignore the event.
  return curLvlGO.Get();
}

void LevelManager::ActiveObject(const EventKey::ActiveObject& e) {
  if (!RunningLevel()) return;
  // Switching a tool off takes one away. With 2 required, two activations send MovePlayer, a third
  // does not, and undoing that third sends it again, since the test is for equality.
  currentActived += e.Active ? 1 : -1;
  if (currentActived == ActiveRequired())
    EventDispatcher::Instance().Dispatch(EventKey::MovePlayer(curLvlGO->direction));
}

void LevelManager::InteractiveToObject(const EventKey::EffectToObject& e) {
  if (!RunningLevel()) return;
  const game::Condition goal = Condition();
  // The sign depends on the goal. For Enemy each kill adds 1, so a target of 3 needs three kills.
  // For other goals, destroying the goal takes 0 to -1, a loss, while another interaction takes it
  // to 1, a win.
  if (e.Type == goal) {
    const bool destroyed = e.Interactive == Interactive::Destroy;
    if (goal == game::Condition::Enemy)
      currentTarget += destroyed ? 1 : -1;
    else
      currentTarget += destroyed ? -1 : 1;
  } else if (e.Type != game::Condition::Enemy && e.Interactive == Interactive::Destroy) {
    // Destroying something that is neither the goal nor an enemy loses the level whatever the
    // count was. Under a non-Enemy goal, a destroyed enemy changes nothing.
    currentTarget = -1;
  }
  CheckFinish();
}

void LevelManager::CheckFinish() {
  // The first result stands: events arriving during the win or lose delay cannot start a second
  // one.
  if (hasFinish) return;
  if (currentTarget == -1)
    Lose();
  else if (currentTarget >= Target())
    Win();
}

void LevelManager::AddLevelCall(float delay, std::function<void()> fn) {
  // Dropped handles of calls already run are pruned here, so the list stays short.
  std::erase_if(levelCalls, [](const engine::TweenHandle& h) { return !h.IsActive(); });
  engine::TweenHandle call = engine::Tweens::DelayedCall(delay, std::move(fn), true);
  if (engine::GameObject* root = LevelGo()) call.SetTarget(root);
  // Kept so that Clear can kill the call if the level goes away before the delay ends.
  levelCalls.push_back(call);
}

void LevelManager::Win() {
  if (links().getLastLevelPicker && links().setLastLevelPicker)
    links().setLastLevelPicker(links().getLastLevelPicker() + 1);
  hasFinish = true;
  const int frontier = SaverData::LevelUnlocked();
  AddLevelCall(kWinDelay, [frontier] {
    EventDispatcher::Instance().Dispatch(EventKey::EndGame(frontier, true, false, 0));
  });
  ChangeIQ(true);
  // The frontier and IQ are kept at once: a kill before the result screen still keeps the win.
  SaverData::SaveProgress("level result");
}

void LevelManager::Lose() {
  hasFinish = true;
  if (SaverData::TimeImmune() <= 0) {
    const int h = std::min(SaverData::Heart(), SaverData::kMaxHeart);
    // The first three frontier levels never cost a life.
    if (SaverData::LevelUnlocked() > 2) SaverData::SetHeart(h - 1);
  }
  AddLevelCall(kLoseDelay, [] {
    EventDispatcher::Instance().Dispatch(EventKey::EndGame(SaverData::LevelUnlocked(), false, false, 0));
  });
  ChangeIQ(false);
  // A lost life is kept too: quitting before the result screen must not give it back.
  SaverData::SaveProgress("level result");
}

// ---- the gift track ----

namespace {

constexpr int64_t kGiftImmuneSeconds = 15 * 60;  // what the unlimited-lives popup promises

// Takes the completed gift at the head of the track and gives its content now. The bookkeeping is the
// track's own (earned list, skip list, next index, progress back to 0); only the announcement of a hero
// skin goes through GetReward, which also buys it.
void TakeCompletedGift(GiftFinishLevel& track) {
  // The announcement comes up over the result screen and must take taps.
  if (LevelManager::links().setMenuLock) LevelManager::links().setMenuLock(false);
  const GiftFollowLevel* head = track.GetGift();
  const int index = SaverData::IndexGift();
  const int frontier = SaverData::LevelUnlocked();
  if (index == 1 && frontier > 14) SaverData::SetLevelGetSkin(frontier + 4);
  if (!head) return;
  const GiftFollowLevel gift = *head;  // buying below changes the list in use
  // The skin and the track's move on in one save: a kill between two would leave the gift owned and the
  // track still full, and the next win would pay the next gift at once.
  SaverData::OneSave oneSave;
  SaverData::GiftHaveNotGot().push_back(index);
  if (const ActionGiftLevel* action = gift.action.get()) {
    SaverData::AddNewIDRewardSkip(action->GetID());
    if (const auto* hero = dynamic_cast<const GiftActionHero*>(action)) {
      hero->GetReward(nullptr);
    } else if (const auto* pet = dynamic_cast<const GiftActionPet*>(action)) {
      SaverData::BuyPetSkin(pet->IndexPet(), pet->IndexSkin());
      pet->MakeAction(false);
    } else if (dynamic_cast<const GiftActionUnlimitedHeart*>(action)) {
      SaverData::SetTimeImmune(std::max<int64_t>(SaverData::TimeImmune(), 0) + kGiftImmuneSeconds);
      if (CountDownManager* c = CountDownManager::Instance()) c->HeartImmuneCountDown(true);
      action->MakeAction(false);
    } else {
      action->MakeAction(false);
    }
  }
  track.UpdateData();
  SaverData::SetIndexGift(index + 1);
  SaverData::SetPercentGift(0);
  // One transaction: the gift in the player record and its bookkeeping in the configuration together.
  SaverData::SaveProgress("reward");
}

}  // namespace

void LevelManager::AddPercentGift(float multiple) {
  ResourcesControlData* registry = ResourcesControlData::Instance();
  if (!registry || multiple <= 0) return;
  GiftFinishLevel& track = registry->Gifts();
  if (!track.GetGift()) return;  // no gifts authored
  const float step = float(registry->GetPercent(SaverData::IndexGift())) * multiple;
  if (step <= 0) return;
  const float from = std::clamp(SaverData::PercentGift(), 0.0f, 100.0f);
  // Progress stops at 100 and the surplus is dropped: from 80 with a step of 25 the event reports
  // 80 to 100, then taking the gift sets progress back to 0.
  const float to = std::min(from + step, 100.0f);
  SaverData::SetPercentGift(to);
  // Raised before the gift is taken, so the display still sees the gift it fills.
  EventDispatcher::Instance().Dispatch(EventKey::PercentGiftChange(from, to, false));
  if (to >= 100) TakeCompletedGift(track);
}

void LevelManager::BonusPercentGift() { AddPercentGift(1); }

void LevelManager::ChangeIQ(bool isWin) {
  const int n = SaverData::NumberTimePlay();
  const int L = SaverData::Level();
  const int U = SaverData::LevelUnlocked();
  // Kept for ShowResultPanel, which runs after the frontier may have moved and could no longer
  // tell a replay from a first win.
  lastTimePlayIsOld = L < U;
  lastTimePlayIsWin = isWin;
  int d = 0;
  // A replay of a level below the frontier changes neither the frontier nor the loss count, and
  // leaves d at 0. IQChanged is still raised, with equal values.
  if (L >= U) {
    if (isWin) {
      SaverData::SetNumberTimePlay(0);
      SaverData::SetLevelUnlocked(L + 1);
      // Level 99 gives 5 and level 100 gives 4.
      d = currentLevel < 100 ? 5 : 4;
    } else {
      // At level 60 the first loss costs 4 and the next ones nothing, until a win at the frontier
      // sets the count back to 0.
      SaverData::SetNumberTimePlay(n + 1);
      // Only the first loss in a row costs.
      if (n <= 0) d = currentLevel < 50 ? -3 : currentLevel < 100 ? -4 : -5;
    }
  }
  const int old = SaverData::IQ();
  SaverData::SetIQ(old + d);
  EventDispatcher::Instance().Dispatch(EventKey::IQChanged(old + d, old));
  if (SaverData::LevelUnlocked() == SaverData::LastTimeShowPopupRate() && !SaverData::WasRate() &&
      links().requestRatePopup)
    links().requestRatePopup();
}

void LevelManager::ShowResultPanel(const EventKey::DoneAnimationHero& e) {
  // A loss pays 0, a replayed win 2, and a win at the frontier Constants::CoinPerLevel.
  const int reward = !e.isWin ? 0 : lastTimePlayIsOld ? 2 : Constants::CoinPerLevel;
  EventDispatcher::Instance().Dispatch(
      EventKey::ShowResult(SaverData::LevelUnlocked(), e.isWin, false, reward, e.isHaveSword));
}

// ---- interstitial checkpoints ----

void LevelManager::CheckShowInterstitial(std::function<void()> action) { Checkpoint(std::move(action), false); }

void LevelManager::CheckShowInterstitialReplay(std::function<void()> action) { Checkpoint(std::move(action), true); }

void LevelManager::Checkpoint(std::function<void()> action, bool replay) {
  if (links().setMenuLock) links().setMenuLock(true);
  // Releases the menu lock after the action has run, so the menu stays locked during it. Both
  // paths below use this same completion, one delayed and one at once.
  auto completion = [action = std::move(action)] {
    if (action) action();
    if (links().setMenuLock) links().setMenuLock(false);
  };
  if (!SaverData::AdsRemove() && !alreadyShowVideo) {
    // The action does not wait for the advertisement to close.
    engine::Tweens::DelayedCall(kInterstitialDelay, completion, true).SetTarget(this);
    if (links().showInterstitial)
      links().showInterstitial();
    else
      Logs::Log("[LevelManager] no ads manager yet: no interstitial shown");
    return;
  }
  completion();
  // A replay uses up the skip that alreadyShowVideo grants, so the next checkpoint can show an
  // interstitial again. Otherwise the flag lasts until InitLevel clears it.
  if (replay) alreadyShowVideo = false;
}

void LevelManager::CheckShowBanner() {
  Logs::Log(std::string("Remove ads: ") + (SaverData::AdsRemove() ? "True" : "False"));
}

void LevelManager::ReloadScene() {
  // Leaves no level running; a later load has to build one. The counter restarts because the scene
  // is fresh.
  Clear();
  engine::Engine::Get().scenes().LoadScene(kGameScene);
  currentPlay = 0;
}

}  // namespace game
