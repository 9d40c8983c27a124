/*
 * Runs the story as a chain of numbered steps, sent through the event dispatcher and handled in
 * OnStory, so that other listeners can follow the same sequence. The end of loading starts step 0
 * after a delay; from there tween completions and delayed calls raise the next number up to 5,
 * where Finish pays the reward and schedules level 1. The hero must have announced itself by step
 * 0, because the chain halts there without him or the boss. The director keeps handles to its
 * delayed calls and actors, which OnDestroy uses to cancel and recycle them.
 */
#include "game/story/StoryBase.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Preferences.h"
#include "engine/resources/Pool.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Logs.h"
#include "game/data/Constants.h"
#include "game/data/LevelHardData.h"
#include "game/data/SaverData.h"
#include "game/level/LevelManager.h"
#include "game/story/BossAnimStory.h"
#include "game/story/HeroAnimStory.h"
#include "game/story/PrincessAnimStory.h"
#include "game/ui/HeroCamera.h"

namespace game {

namespace {
HeroCamera* Cameras() { return engine::Engine::Get().FindObjectOfType<HeroCamera>(true); }
}  // namespace

// ---- when it plays ----

bool StoryBase::Seen() { return SaverData::Store().GetInt(kSeenKey, 0) != 0; }

bool StoryBase::ShouldPlay(int frontier) { return frontier == 0 && !Seen(); }

// A failed load returns before the manager is touched, so the caller can still start the ordinary
// level.
bool StoryBase::Play(LevelManager& manager) {
  std::shared_ptr<LevelHardData> asset = LevelHardData::Load(kStoryAsset);
  if (!asset) {
    Logs::LogError(std::string("[Story] the story record ") + kStoryAsset + " could not be loaded; level 1 starts");
    return false;
  }
  asset->Preload();
  manager.LoadLevelRecord(asset->OutputData(), 0, "Story");
  return true;
}

// ---- lifecycle ----

void StoryBase::Awake() {
  auto& d = EventDispatcher::Instance();
  d.AddListener<EventKey::Story>(this, &StoryBase::OnStory);
  d.AddListener<EventKey::HeroStory>(this, &StoryBase::OnHeroStory);
  d.AddListener<EventKey::LoadGameFinished>(this, &StoryBase::OnLoadGameFinished);
  subscribed_ = true;
}

void StoryBase::OnDestroy() {
  if (subscribed_) {
    auto& d = EventDispatcher::Instance();
    d.RemoveListener<EventKey::Story>(this, &StoryBase::OnStory);
    d.RemoveListener<EventKey::HeroStory>(this, &StoryBase::OnHeroStory);
    d.RemoveListener<EventKey::LoadGameFinished>(this, &StoryBase::OnLoadGameFinished);
    subscribed_ = false;
  }
  // Calls are killed before the actors go back to the pool, so no delayed step can act on a
  // recycled boss or princess.
  for (auto& c : calls_) c.Kill();
  calls_.clear();
  RecycleActors();
  // However it ends, the level cameras go back to the whole view.
  if (lastStep_ >= 1)
    if (HeroCamera* hc = Cameras()) hc->ResetZoom();
}

void StoryBase::RecycleActors() {
  // The princess may hang from the boss: she goes first, so the boss goes back to the pool alone.
  if (PrincessAnimStory* p = princessSpawned.Get()) engine::Pool::Recycle(p->gameObject());
  if (BossAnimStory* b = bossSpawned.Get()) engine::Pool::Recycle(b->gameObject());
  princessSpawned.Reset();
  bossSpawned.Reset();
}

// The boss's own tweens are not in calls_, so they are asked for separately and add at most one:
// two waiting calls and a boss in flight give 3.
size_t StoryBase::PendingCalls() const {
  size_t n = size_t(std::count_if(calls_.begin(), calls_.end(), [](const engine::TweenHandle& h) { return h.IsActive(); }));
  if (const BossAnimStory* b = bossSpawned.Get()) n += engine::Tweens::IsTweening(b->gameObject()) ? 1 : 0;
  return n;
}

void StoryBase::Keep(engine::TweenHandle h) {
  // Finished handles are dropped at each insertion, which keeps the list down to calls that can
  // still fire.
  std::erase_if(calls_, [](const engine::TweenHandle& c) { return !c.IsActive(); });
  calls_.push_back(h);
}

// The callback holds a handle instead of a raw pointer and does nothing if the director is gone by
// the time it fires.
void StoryBase::Later(float seconds, void (StoryBase::*fn)()) {
  engine::Handle<StoryBase> self(this);
  Keep(engine::Tweens::DelayedCall(seconds, [self, fn] {
         if (StoryBase* me = self.Get()) (me->*fn)();
       }, true).SetTarget(gameObject()));
}

void StoryBase::Raise(int step) { EventDispatcher::Instance().Dispatch(EventKey::Story(step)); }

// ---- set-up ----

void StoryBase::OnLoadGameFinished() {
  // A repeated load event must not start a second chain of steps beside the first.
  if (started_) return;
  started_ = true;
  engine::Handle<StoryBase> self(this);
  Keep(engine::Tweens::DelayedCall(kStartDelay, [] { Raise(0); }, true).SetTarget(gameObject()));
}

// Only the first story hero is accepted. The princess is placed from his position, one unit to the
// right: a hero at x 2 puts her at x 3. She is optional, and the later steps check for her before
// use.
void StoryBase::OnHeroStory(const EventKey::HeroStory& e) {
  auto* hero = dynamic_cast<HeroAnimStory*>(e.hero.Get());
  if (!hero || heroSpawned) return;
  heroSpawned = hero;
  if (princess.empty() || princessSpawned) return;
  const engine::Vec3 at = hero->transform().position() + kPrincessOffset;
  engine::GameObject* go = engine::Pool::Spawn(princess, at, hero->transform().eulerAngles());
  if (!go) {
    Logs::LogError("[Story] no princess template " + princess);
    return;
  }
  princessSpawned = go->GetComponent<PrincessAnimStory>();
}

// ---- steps ----

void StoryBase::OnStory(const EventKey::Story& e) {
  // Once the reward is paid, a late or repeated step must not move the actors or end the game
  // again.
  if (finished_) return;
  lastStep_ = e.StoryStep;
  switch (e.StoryStep) {
    case 0: Step0(); break;
    case 1: Step1(); break;
    case 2: Step2(); break;
    case 3: Step3(); break;
    case 4: Step4(); break;
    case 5: Step5(); break;
    default: break;
  }
}

// Brings in the boss, who flies from x -4 to x -2 in one second, and his arrival raises step 1. A
// missing hero or boss is logged and raises nothing, so the story stays at this step.
void StoryBase::Step0() {
  HeroAnimStory* hero = heroSpawned.Get();
  if (!hero) {
    Logs::LogError("[Story] no story hero announced itself; the story cannot run");
    return;
  }
  hero->StopBaseHero();
  engine::GameObject* go = Boss.empty() ? nullptr : engine::Pool::Spawn(Boss, kBossStart);
  BossAnimStory* boss = go ? go->GetComponent<BossAnimStory>() : nullptr;
  if (!boss) {
    Logs::LogError("[Story] no boss template " + Boss);
    if (go) engine::Pool::Recycle(go);
    return;
  }
  bossSpawned = boss;
  // The boss needs the hero before his attack, since his strike lands on this handle.
  boss->heroAnim = hero;
  const engine::Vec3 from = go->transform().position();
  engine::Tweens::Move(go->transform(), from + engine::Vec3{kBossArrive, 0, 0}, kBossArriveSeconds)
      .SetUpdate(true)
      .OnComplete([] { Raise(1); });
}

void StoryBase::Step1() {
  if (HeroAnimStory* hero = heroSpawned.Get()) hero->LookUp();
  if (PrincessAnimStory* p = princessSpawned.Get()) p->Watch();
  BossAnimStory* boss = bossSpawned.Get();
  // Without a boss there is no taunt to wait for, and the chain stops here.
  if (!boss) return;
  EventDispatcher::Instance().Dispatch(EventKey::PositionTarget(boss->transform().position()));
  Later(0.5f, &StoryBase::StartTaunt);
}

// Step 2 goes out as the speech begins and step 3 half a second after it is complete, so the two
// are about 2.5 seconds apart with a two second reveal.
void StoryBase::StartTaunt() {
  BossAnimStory* boss = bossSpawned.Get();
  if (!boss) return;
  engine::Handle<StoryBase> self(this);
  boss->Taunt([self] {
    if (StoryBase* me = self.Get()) me->Later(0.5f, &StoryBase::RaiseThree);
  });
  Raise(2);
}

void StoryBase::RaiseThree() { Raise(3); }

void StoryBase::Step2() {
  // The director's own position stands in when the hero is gone or does not carry the Player tag.
  const HeroAnimStory* hero = heroSpawned.Get();
  const engine::Vec3 at = hero && hero->gameObject()->CompareTag("Player") ? hero->transform().position()
                                                                           : transform().position();
  EventDispatcher::Instance().Dispatch(EventKey::PositionStory(at));
}

// From here the timers set the pace: the attack comes 1 second after this step, the catch at 3,
// the carrying at 3.2 and step 4 at 4.2.
void StoryBase::Step3() {
  if (HeroCamera* hc = Cameras()) hc->ResetZoom();
  if (HeroAnimStory* hero = heroSpawned.Get()) hero->Angry();
  Later(1.0f, &StoryBase::BossAttacks);
}

// The catch waits a fixed 2 seconds and does not depend on the attack clip's event, so changing
// that clip's length means checking this delay too.
void StoryBase::BossAttacks() {
  if (BossAnimStory* boss = bossSpawned.Get()) boss->Attack();
  Later(2.0f, &StoryBase::CatchPrincess);
}

// She vanishes in smoke here and reappears with the boss 0.2 seconds later. Both delays count from
// this moment, which leaves one second of carrying before the boss departs. Step 4 is scheduled
// even without a princess.
void StoryBase::CatchPrincess() {
  if (PrincessAnimStory* p = princessSpawned.Get()) {
    p->Catched();
    p->Puff();
    p->gameObject()->SetActive(false);
  }
  Later(0.2f, &StoryBase::CarryPrincess);
  Later(1.2f, &StoryBase::RaiseFour);
}

void StoryBase::CarryPrincess() {
  PrincessAnimStory* p = princessSpawned.Get();
  BossAnimStory* boss = bossSpawned.Get();
  if (!p || !boss) return;
  engine::GameObject* go = p->gameObject();
  // She is attached and moved while still inactive, so she is not seen at her old place when she
  // is enabled.
  go->transform().SetParent(&boss->transform(), false);
  go->transform().SetLocalPosition(kCarryOffset);
  go->SetActive(true);
  // Enabling her again starts her idle: she is caught, so she struggles on.
  p->Catched();
  // This has to follow SetActive, because her OnEnable puts the authored order back.
  p->SetSortingOrder(kCarriedOrder);
  p->Puff();
  boss->Carry();
}

void StoryBase::RaiseFour() { Raise(4); }

void StoryBase::Step4() {
  BossAnimStory* boss = bossSpawned.Get();
  // With no boss to fly away, the story goes straight to its end so the player still gets the win.
  if (!boss) {
    Raise(5);
    return;
  }
  engine::Tweens::MoveX(boss->transform(), kBossLeaveX, kBossLeaveSeconds)
      .SetUpdate(true)
      .SetEase(engine::Ease::InQuad)
      .OnComplete([] { Raise(5); });
}

void StoryBase::Step5() {
  if (const HeroAnimStory* hero = heroSpawned.Get())
    EventDispatcher::Instance().Dispatch(EventKey::PositionTarget(hero->transform().position()));
  int level = 0;
  // Level 0 is reported if no level manager exists.
  if (LevelManager* lm = LevelManager::Instance()) level = lm->CurrentLevel();
  EventDispatcher::Instance().Dispatch(EventKey::EndGame(level, true, true, Constants::CoinPerLevel));
  Finish();
}

// The story is won: its reward is kept at once, it will not play again, and level 1 follows.
void StoryBase::Finish() {
  if (finished_) return;
  finished_ = true;
  // The new total is set before the save below, so that the coins and the flag are written
  // together.
  SaverData::SetCoin(SaverData::Coin() + Constants::CoinPerLevel);
  // The coins and the seen flag in one transaction: a kill between them would pay the story twice.
  if (!SaverData::SaveProgress("reward", {engine::PrefWrite::Int(kSeenKey, 1)}) &&
      !SaverData::Store().SetInt(kSeenKey, 1))
    Logs::LogError("[Story] the story could not be marked as seen");
  // Kept like the other calls, so leaving during these two seconds cancels the load. Index 0 is
  // level 1.
  Keep(engine::Tweens::DelayedCall(kLevelOneDelay, [] {
         if (HeroCamera* hc = Cameras()) hc->ResetZoom();
         if (LevelManager* lm = LevelManager::Instance()) lm->LoadLevel(0, false, true);
       }, true).SetTarget(gameObject()));
}

}  // namespace game
