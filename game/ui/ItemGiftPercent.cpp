/*
 * Shows the progress towards the next gift and animates each rise in it. PercentGiftChange stores
 * the change in giftData together with the picture and title of the gift it fills; the fill plays
 * at once if the item is active, or else on the next OnEnable. Refresh draws either that pending
 * change or, when there is none, the saved percentage and the registry's current gift. While
 * updateFollowData is set the stored change takes precedence, so a won gift stays on view although
 * the registry may have moved on.
 */
#include "game/ui/ItemGiftPercent.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/EventDispatcher.h"
#include "game/data/GiftFollowLevel.h"
#include "game/data/ResourcesControlData.h"
#include "game/data/SaverData.h"

namespace game {

namespace {

template <class C>
void SetShown(const engine::Handle<C>& h, bool on) {
  if (C* c = h.Get())
    if (engine::GameObject* go = c->gameObject()) go->SetActive(on);
}

std::string Upper(std::string s) {
  // The cast is needed because toupper is undefined for negative values, which a plain char may
  // hold.
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

void ItemGiftPercent::Awake() {
  EventDispatcher::Instance().AddListener<EventKey::PercentGiftChange>(this, &ItemGiftPercent::OnPercentGiftChange);
  subscribed = true;
}

void ItemGiftPercent::OnDestroy() {
  fill.Kill();
  after.Kill();
  if (subscribed)
    EventDispatcher::Instance().RemoveListener<EventKey::PercentGiftChange>(this, &ItemGiftPercent::OnPercentGiftChange);
  subscribed = false;
}

void ItemGiftPercent::OnEnable() {
  Refresh();
  // Plays a change that arrived while the item was inactive. Once its fill has finished, isActive
  // keeps it from starting over.
  if (giftData.updateFollowData && !isActive) PlayChange();
}

void ItemGiftPercent::OnApplicationPause(bool paused) {
  if (paused) return;
  engine::Handle<ItemGiftPercent> self(this);
  // The item may be destroyed or hidden during the delay, so both are checked again before the
  // refresh.
  engine::Tweens::DelayedCall(kResumeDelay, [self] {
    if (ItemGiftPercent* p = self.Get())
      if (p->gameObject() && p->gameObject()->activeInHierarchy()) p->Refresh();
  });
}

void ItemGiftPercent::OnPercentGiftChange(const EventKey::PercentGiftChange& e) {
  giftData = e;
  giftData.updateFollowData = true;
  isActive = false;
  // The change is raised before a completed gift is taken: remember the gift it fills.
  playSprite.clear();
  playAnnounce.clear();
  if (ResourcesControlData::Instance()->NumberGift() > 0)
    if (const GiftFollowLevel* g = ResourcesControlData::Instance()->GetGift()) {
      playSprite = g->sprBorder;
      playAnnounce = g->announce;
    }
  if (gameObject() && gameObject()->activeInHierarchy()) PlayChange();
}

void ItemGiftPercent::Refresh() {
  ResourcesControlData* registry = ResourcesControlData::Instance();
  // Needs the remembered picture as well: a change that came with no gift to show falls through to
  // the saved state.
  const bool playing = giftData.updateFollowData && !playSprite.empty();
  if (!playing && registry->NumberGift() <= 0) {
    SetShown(imgReward, false);
    SetShown(percentGift, false);
    SetShown(percentGiftSymbol, false);
    SetShown(questionMark, false);
    SetShown(slider, false);
    SetShown(announceFinish, true);
    if (engine::Text* t = announce.Get()) {
      t->term.clear();
      t->text.clear();
    }
    return;
  }
  SetShown(percentGift, true);
  SetShown(percentGiftSymbol, true);
  SetShown(imgReward, true);
  SetShown(slider, true);
  SetShown(announceFinish, false);
  if (playing) {
    ShowGift(playSprite, playAnnounce);
    // Draws the old value, which is where PlayChange starts the fill; the saved percentage may
    // already be the new one.
    SetValue(giftData.From);
    return;
  }
  if (const GiftFollowLevel* g = registry->GetGift()) ShowGift(g->sprBorder, g->announce);
  SetValue(SaverData::PercentGift());
}

void ItemGiftPercent::ShowGift(const std::string& sprite, const std::string& title) {
  if (engine::Text* t = announce.Get()) {
    t->term.clear();
    t->text = Upper(engine::Localization::Get(title));
  }
  if (engine::Image* i = imgReward.Get()) i->sprite = sprite;
}

void ItemGiftPercent::PlayChange() {
  // Both are stopped, because the delayed call of an earlier win would otherwise clear
  // updateFollowData in the middle of the new fill.
  fill.Kill();
  after.Kill();
  Refresh();
  const float from = giftData.From;
  // From 80 to 120 fills up to 100 and counts as won; from 30 to 50 stops at 50 and takes the
  // early return below.
  const float to = std::min(giftData.To, 100.0f);
  engine::Handle<ItemGiftPercent> self(this);
  fill = engine::Tweens::To([from] { return from; },
                            [self](float v) {
                              if (ItemGiftPercent* p = self.Get()) p->SetValue(v);
                            },
                            to, kFillTime);
  fill.SetUpdate(true).SetTarget(gameObject()).OnComplete([self, to] {
    ItemGiftPercent* p = self.Get();
    if (!p) return;
    p->SetValue(to);
    p->isActive = true;
    if (to < 100) {
      // The change has been played, so later refreshes read the saved percentage again.
      p->giftData.updateFollowData = false;
      return;
    }
    // Won: keep it on show a moment, then turn to the next gift.
    SetShown(p->announceFinish, true);
    p->after = engine::Tweens::DelayedCall(kWonHold, [self] {
      if (ItemGiftPercent* q = self.Get()) {
        q->giftData.updateFollowData = false;
        // With the remembered gift and the flag cleared, the Refresh that follows turns to the
        // registry: the next gift, or the finished look when none is left.
        q->playSprite.clear();
        q->Refresh();
      }
    });
    p->after.SetTarget(p->gameObject());
  });
}

// The text rounds to a whole number while the slider keeps the fraction, so 49.6 reads 50. The
// slider is set without notifying, so its change listeners do not run on each step of the fill.
void ItemGiftPercent::SetValue(float v) {
  shownValue = v;
  if (engine::Text* t = percentGift.Get()) {
    t->term.clear();
    t->text = std::to_string(int(std::lround(v)));
  }
  if (engine::Slider* s = slider.Get()) s->SetValueWithoutNotify(v);
}

}  // namespace game
