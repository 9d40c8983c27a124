/*
 * Runs a guest as a chain of tween sequences in which the end of one starts the next. StartAction
 * places the guest on a random path point, and NextAction then picks a squash in place or a walk
 * to another point. The owner gives the skin and path first, because StartAction reads paths at
 * once. StopAction clears acting_ and kills the sequence s, which breaks the chain until
 * StartAction or RunTo is called again.
 */
#include "game/home/GuestController.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/home/GuestAnimController.h"

namespace game {

namespace {
engine::Random& Rng() { return engine::Engine::Get().random(); }
float Distance(engine::Vec3 a, engine::Vec3 b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}
}  // namespace

void GuestController::Awake() {
  // SetSkin and StartAction call this themselves, so it may run several times. startScale has to
  // be read just once: a second reading in the middle of a squash would keep the distorted scale
  // as the normal one.
  if (awake_) return;
  awake_ = true;
  if (!anim) anim = engine::Handle<GuestAnimController>(GetComponentInChildren<GuestAnimController>(true));
  if (!main && transform().childCount() > 0) main = engine::Handle<engine::GameObject>(transform().GetChild(0)->gameObject());
  if (engine::Transform* m = Main()) startScale = m->localScale();
}

engine::Transform* GuestController::Main() {
  engine::GameObject* m = main.Get();
  return m ? &m->transform() : &transform();
}

bool GuestController::facingRight() const {
  const engine::GameObject* m = main.Get();
  const float y = m ? m->transform().localEulerAngles().y : transform().localEulerAngles().y;
  // Face writes a yaw of 0 or 180 degrees, so 90 splits the two.
  return std::fabs(y) < 90.0f;
}

GuestController* GuestController::SetSkin(int idHero, int idSkin) {
  Awake();
  if (GuestAnimController* a = anim.Get()) a->SkinChanged(idHero, idSkin);
  return this;
}

GuestController* GuestController::SetPath(std::vector<engine::Vec3> newPaths) {
  paths = std::move(newPaths);
  return this;
}

void GuestController::StartAction() {
  Awake();
  // A redeal starts over: the old loop must not keep running beside the new one.
  StopAction();
  if (!gameObject()->activeInHierarchy()) return;
  // The result is used directly as an index, so the upper bound of Range is exclusive.
  currentIndex = paths.empty() ? 0 : Rng().Range(0, int(paths.size()));
  if (!paths.empty()) transform().SetLocalPosition(paths[size_t(currentIndex)]);
  acting_ = true;
  NextAction();
}

void GuestController::StopAction() {
  acting_ = false;
  s.Kill();
  s = engine::Sequence();
  // A sequence killed halfway leaves the child squashed, for example at 0.95 of its width. Its
  // tweens are ended before the scale is put back, so none of them can write over it.
  if (engine::GameObject* m = main.Get()) {
    engine::Tweens::Kill(m);
    m->transform().SetLocalScale(startScale);
  }
  if (GuestAnimController* a = anim.Get()) a->Idle();
}

void GuestController::NextAction() {
  // A guest hidden between two actions drops out of the loop here, and acting() then reports
  // false.
  if (!acting_ || !gameObject()->activeInHierarchy()) {
    acting_ = false;
    return;
  }
  s.Kill();
  // A walk needs somewhere to go: a path of fewer than two points only idles.
  if (paths.size() >= 2 && Rng().Chance(0.5f))
    Run();
  else
    Idle();
}

void GuestController::Face(bool right) {
  engine::Transform* m = Main();
  engine::Vec3 e = m->localEulerAngles();
  e.y = right ? 0.0f : 180.0f;
  m->SetLocalEulerAngles(e);
}

void GuestController::Idle() {
  if (GuestAnimController* a = anim.Get()) a->Idle();
  engine::Transform* m = Main();
  const engine::Vec3 k = startScale;
  // Poses are factors of startScale, so a guest authored at scale 2 squashes to 1.9 by 2.1 and not
  // to about 1.
  auto pose = [k](float x, float y, float z) { return engine::Vec3{k.x * x, k.y * y, k.z * z}; };
  s = engine::Tweens::NewSequence();
  s.SetTarget(gameObject());
  s.AppendInterval(Rng().Range(kMinDelay, kMaxDelay));
  // Six squash poses and the return to normal take 0.5 s each, so with the opening delay an idle
  // lasts 4 to 4.5 s.
  for (int i = 0; i < 3; ++i) {
    s.Append(engine::Tweens::Scale(*m, pose(0.95f, 1.05f, 1), kSquashStep).SetEase(engine::Ease::Linear));
    s.Append(engine::Tweens::Scale(*m, pose(1.05f, 1, 1.05f), kSquashStep).SetEase(engine::Ease::Linear));
  }
  s.Append(engine::Tweens::Scale(*m, pose(1, 1, 1), kSquashStep).SetEase(engine::Ease::Linear));
  s.OnComplete([this] { NextAction(); });
}

void GuestController::Run() {
  // Draws from one value fewer than there are points, then steps over the current one, so the
  // other points are equally likely. With 4 points and currentIndex 1, the draws 0, 1, 2 become
  // targets 0, 2, 3.
  int target = Rng().Range(0, int(paths.size()) - 1);
  if (target >= currentIndex) ++target;
  RunTo(target);
}

void GuestController::RunTo(int target) {
  // An unusable target, or the point it already stands on, becomes an idle. The check also keeps
  // the route loop below finite, since that loop ends only on reaching target.
  if (target < 0 || target >= int(paths.size()) || target == currentIndex || currentIndex < 0 ||
      currentIndex >= int(paths.size())) {
    Idle();
    return;
  }
  if (GuestAnimController* a = anim.Get()) a->Idle();
  acting_ = true;
  const int step = target > currentIndex ? 1 : -1;
  // The start point is left out and the target included: from 3 to 0 the route is 2, 1, 0.
  std::vector<int> route;
  for (int i = currentIndex + step;; i += step) {
    route.push_back(i);
    if (i == target) break;
  }
  Face(paths[size_t(route.front())].x > transform().localPosition().x);

  s = engine::Tweens::NewSequence();
  s.SetTarget(gameObject());
  s.AppendInterval(Rng().Range(kMinDelay, kMaxDelay));
  engine::Handle<GuestController> self(this);
  // The run frames start only after the delay, so the guest stands with its portrait until it
  // moves. The handle is looked up again when the callback fires, in case the guest is gone by
  // then.
  s.AppendCallback([self] {
    GuestController* g = self.Get();
    if (!g) return;
    if (engine::GameObject* m = g->main.Get()) {
      engine::Tweens::Kill(m);
      m->transform().SetLocalScale(g->startScale);
    }
    if (GuestAnimController* an = g->anim.Get()) an->Run();
  });
  engine::Vec3 from = transform().localPosition();
  for (size_t k = 0; k < route.size(); ++k) {
    const engine::Vec3 to = paths[size_t(route[k])];
    // Time is distance over speed, so the pace stays even on uneven paths: 3 units at 2 per second
    // take 1.5 s.
    s.Append(engine::Tweens::LocalMove(transform(), to, Distance(from, to) / kSpeed).SetEase(engine::Ease::Linear));
    const bool hasNext = k + 1 < route.size();
    const engine::Vec3 next = hasNext ? paths[size_t(route[k + 1])] : to;
    s.AppendCallback([self, step, hasNext, to, next] {
      GuestController* g = self.Get();
      if (!g) return;
      // The index moves on at each point reached, not at the end, so a walk cut short leaves
      // currentIndex at the last point passed. A next point straight above or below keeps the
      // present facing.
      g->currentIndex += step;
      if (hasNext && next.x != to.x) g->Face(next.x > to.x);
    });
    from = to;
  }
  s.OnComplete([this] { NextAction(); });
}

}  // namespace game
