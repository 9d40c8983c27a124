/*
 * Drives a story boss through flying, taunting, attacking and carrying. Movement loops on
 * animation track 0 and the attack plays once on track 1. The hero does not die when the attack
 * begins but when the animation raises its attack event. The taunt types a localised line into the
 * bubble through a tween, which is killed on disabling because the object is reused.
 */
#include "game/story/BossAnimStory.h"

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Pool.h"
#include "engine/ui/Localization.h"
#include "game/story/HeroAnimStory.h"

namespace game {

namespace {
// UTF-8 continuation bytes have the top bits 10: 0xA9 counts as one, 0xC3 does not.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

int BossAnimStory::CodePoints(const std::string& s) {
  int n = 0;
  for (unsigned char c : s)
    if (!IsContinuation(c)) ++n;
  return n;
}

std::string BossAnimStory::Reveal(const std::string& s, float v) {
  // Written this way round so that NaN also gives an empty text.
  if (!(v > 0)) return {};
  // Rounding up shows a character as soon as its share begins. For "aéb" and 1.2, two are wanted;
  // the cut falls at byte 3, before "b", so the two-byte "é" stays whole.
  const int want = int(std::ceil(v));
  int seen = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (IsContinuation(static_cast<unsigned char>(s[i]))) continue;
    if (seen == want) return s.substr(0, i);
    ++seen;
  }
  return s;
}

void BossAnimStory::Awake() {
  engine::SkeletonAnimation* a = anim.Get();
  if (!a) return;
  engine::Handle<BossAnimStory> self(this);
  listener_ = a->state().AddListener({.event = [self](engine::TrackEntry&, const engine::AnimEvent& e) {
    BossAnimStory* me = self.Get();
    if (me && e.name == me->eventAttack) me->Strike();
  }});
}

// A pooled boss starts every use flying, with no bubble and no hero.
void BossAnimStory::OnEnable() {
  if (engine::GameObject* b = bubble.Get()) b->SetActive(false);
  if (engine::SkeletonAnimation* a = anim.Get()) {
    // Also drops an attack left on track 1 by the previous use.
    a->state().ClearTracks();
    a->state().SetAnimation(0, animMove, true);
  }
}

void BossAnimStory::OnDisable() {
  reveal_.Kill();
  // Otherwise a reused boss could strike the hero of its last use.
  heroAnim.Reset();
}

void BossAnimStory::OnDestroy() {
  reveal_.Kill();
  if (engine::SkeletonAnimation* a = anim.Get(); a && listener_) a->state().RemoveListener(listener_);
  listener_ = 0;
}

void BossAnimStory::Taunt(std::function<void()> done) {
  if (engine::GameObject* b = bubble.Get()) b->SetActive(true);
  const std::string line = engine::Localization::Get(kTauntTerm);
  engine::Handle<engine::TextMesh> label = text;
  // Fitting puts the whole line into the label to measure it, so the label is emptied afterwards
  // and the reveal starts blank.
  FitText(line);
  if (engine::TextMesh* t = label.Get()) t->text.clear();
  float shown = 0;
  reveal_.Kill();
  reveal_ = engine::Tweens::To([shown]() mutable { return shown; },
                               [label, line](float v) {
                                 if (engine::TextMesh* t = label.Get()) t->text = Reveal(line, v);
                               },
                               float(CodePoints(line)), kRevealSeconds)
                .SetTarget(gameObject())
                .SetUpdate(true)
                .OnComplete([label, line, done] {
                  if (engine::TextMesh* t = label.Get()) t->text = line;
                  if (done) done();
                });
}

void BossAnimStory::FitText(const std::string& line) {
  engine::TextMesh* t = text.Get();
  if (!t) return;
  if (authoredSize_ <= 0) authoredSize_ = t->characterSize;
  t->term.clear();
  t->characterSize = authoredSize_;
  t->text = line;
  const float w = t->LocalSize().x;
  if (w > kBubbleTextWidth) t->characterSize = authoredSize_ * kBubbleTextWidth / w;
}

void BossAnimStory::Attack() {
  if (engine::SkeletonAnimation* a = anim.Get()) a->state().SetAnimation(1, animAttack, false);
  if (engine::GameObject* b = bubble.Get()) b->SetActive(false);
}

void BossAnimStory::Carry() {
  if (engine::SkeletonAnimation* a = anim.Get()) a->state().SetAnimation(0, animGetPrincess, true);
}

void BossAnimStory::Strike() {
  HeroAnimStory* hero = heroAnim.Get();
  // With no hero set, the event does nothing.
  if (!hero) return;
  if (!catchParticle.empty()) engine::Pool::Spawn(catchParticle, hero->transform().position(), {-90, 0, 0});
  hero->Die();
}

}  // namespace game
