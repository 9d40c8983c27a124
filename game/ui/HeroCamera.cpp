/*
 * Frames the scene so that its width stays the same on different screens, and moves the main
 * camera in response to game events. Fit records the resting size and position at the start;
 * ZoomInTarget leaves that rest in two stages, and ResetZoom returns to it. sizeMove and posMove
 * hold the running tweens, and both methods stop them before starting new ones. LateUpdate watches
 * the view size and has Refit update the resting size without breaking off a zoom. The effect and
 * story cameras take their sizes from the same fit.
 */
#include "game/ui/HeroCamera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "game/core/EventDispatcher.h"
#include "game/presentation/CameraShake.h"
#include "game/presentation/WinConfetti.h"

namespace game {

namespace {
void SetShown(engine::Component* c, bool on) {
  if (c && c->gameObject()) c->gameObject()->SetActive(on);
}
}  // namespace

// Size times width over height comes out as horizon, which keeps the visible width constant. A
// 1080 by 1920 view with horizon 3 gives about 5.33; a taller view shows more height. A width or
// height of 0 falls back to horizon and avoids a division by zero.
float HeroCamera::FitSize(float w, float h, float horizon) { return w > 0 && h > 0 ? h / w * horizon : horizon; }

engine::GameObject* HeroCamera::CreateCameraRig() {
  engine::GameObject* go = engine::GameObject::Create("Main Camera");
  go->SetTag("MainCamera");
  go->transform().SetPosition({0, 0, -10});
  auto* cam = go->AddComponent<engine::Camera>();
  cam->orthographicSize = FitSize(1080, 1920, 3);
  engine::Color::FromHex("#2a2233", cam->backgroundColor);

  // Nothing is drawn on an effect layer yet: the effect camera draws nothing until one is authored.
  engine::GameObject* fx = engine::GameObject::Create("EffectCamera", go);
  auto* fxCam = fx->AddComponent<engine::Camera>();
  fxCam->depth = 1;
  fxCam->clearColor = false;
  fxCam->cullingMask = 0;

  engine::GameObject* story = engine::GameObject::Create("StoryCamera", go);
  auto* storyCam = story->AddComponent<engine::Camera>();
  storyCam->depth = 2;
  // The colour is not cleared, so this camera adds its picture over what the main camera has
  // drawn.
  storyCam->clearColor = false;
  storyCam->viewport = {0.6f, 0.7f, 0.35f, 0.185f};  // between the level bar and the boss's bubble
  // Stays off until ActivePlayer switches it on for a story position; ResetZoom hides it again.
  story->SetActive(false);

  go->AddComponent<CameraShake>();
  go->AddComponent<WinConfetti>();
  auto* hc = go->AddComponent<HeroCamera>();
  hc->defaultCamera = cam;
  hc->effectCamera = fxCam;
  hc->storyCamera = storyCam;
  return go;
}

engine::Camera* HeroCamera::Main() const {
  // The linked camera comes first; without one, a camera on this same object serves.
  if (engine::Camera* c = defaultCamera.Get()) return c;
  return GetComponent<engine::Camera>();
}

void HeroCamera::Start() {
  // Runs before the subscriptions, so a zoom event finds the resting size and position already
  // recorded.
  Fit();
  auto& d = EventDispatcher::Instance();
  d.AddListener<EventKey::StartNewLevel>(this, &HeroCamera::OnStartNewLevel);
  d.AddListener<EventKey::EndGame>(this, &HeroCamera::OnHidePanel);
  d.AddListener<EventKey::TurnOff>(this, &HeroCamera::OnHidePanel);
  d.AddListener<EventKey::PositionTarget>(this, &HeroCamera::OnPositionTarget);
  d.AddListener<EventKey::PositionStory>(this, &HeroCamera::OnPositionStory);
  subscribed = true;
}

void HeroCamera::OnDestroy() {
  // If Start has not run, there is nothing to remove. The pairs must match those added in Start,
  // or the dispatcher would keep a listener for a destroyed object.
  if (subscribed) {
    auto& d = EventDispatcher::Instance();
    d.RemoveListener<EventKey::StartNewLevel>(this, &HeroCamera::OnStartNewLevel);
    d.RemoveListener<EventKey::EndGame>(this, &HeroCamera::OnHidePanel);
    d.RemoveListener<EventKey::TurnOff>(this, &HeroCamera::OnHidePanel);
    d.RemoveListener<EventKey::PositionTarget>(this, &HeroCamera::OnPositionTarget);
    d.RemoveListener<EventKey::PositionStory>(this, &HeroCamera::OnPositionStory);
    subscribed = false;
  }
  SingletonBind<HeroCamera>::OnDestroy();
}

engine::Vec2 HeroCamera::ViewSize() {
  engine::Rect v = engine::RenderSystem::CurrentView(float(engine::Device::ScreenWidth()),
                                                     float(engine::Device::ScreenHeight()));
  return {v.w, v.h};
}

void HeroCamera::Fit() {
  engine::Camera* cam = Main();
  if (!cam) return;
  fittedView = ViewSize();
  cam->orthographicSize = FitSize(fittedView.x, fittedView.y, horizonSize);
  defaultOrthographic = cam->orthographicSize;
  // Taken while the camera is at rest; this is the place ResetZoom goes back to, and its z is kept
  // during a zoom.
  defaultPos = cam->transform().position();
  if (engine::Camera* fx = effectCamera.Get()) {
    // The effect camera covers the same area as the main one, while the story camera shows that
    // area scaled by kStoryScale.
    fx->orthographicSize = cam->orthographicSize;
    if (engine::Camera* story = storyCamera.Get()) story->orthographicSize = fx->orthographicSize * kStoryScale;
  }
}

void HeroCamera::Refit() {
  engine::Camera* cam = Main();
  if (!cam) return;
  fittedView = ViewSize();
  // The old resting size is kept for the comparison below, because the field is overwritten first.
  // The position is not recorded again here, as the camera may be away from its rest.
  float old = defaultOrthographic;
  defaultOrthographic = FitSize(fittedView.x, fittedView.y, horizonSize);
  // A zoom under way keeps its course; ResetZoom then returns to the new fit.
  bool atRest = !sizeMove.IsActive() && std::fabs(cam->orthographicSize - old) < 1e-4f;
  if (atRest) cam->orthographicSize = defaultOrthographic;
  if (engine::Camera* fx = effectCamera.Get()) {
    fx->orthographicSize = defaultOrthographic;
    if (engine::Camera* story = storyCamera.Get()) story->orthographicSize = fx->orthographicSize * kStoryScale;
  }
}

void HeroCamera::LateUpdate() {
  engine::Vec2 v = ViewSize();
  // Compares with the last fitted view, so the cameras are refitted only on a real change, such as
  // a resize or rotation, and not in each frame.
  if (std::fabs(v.x - fittedView.x) > 0.5f || std::fabs(v.y - fittedView.y) > 0.5f) Refit();
}

void HeroCamera::KillMoves() {
  if (sizeMove.IsActive()) sizeMove.Kill();
  if (posMove.IsActive()) posMove.Kill();
}

void HeroCamera::ZoomInTarget(engine::Vec3 target) {
  engine::Camera* cam = Main();
  if (!cam) return;
  // Stops a running reset or earlier zoom, which would otherwise pull the camera toward another
  // goal.
  KillMoves();
  engine::Handle<engine::Camera> h(cam);
  auto getSize = [h] { return h ? h->orthographicSize : 0.0f; };
  auto setSize = [h](float v) {
    if (engine::Camera* c = h.Get()) c->orthographicSize = v;
  };
  engine::Handle<HeroCamera> self(this);
  // The first stage widens the view a little from its present size; the approach starts from its
  // completion, so the two do not compete for the size.
  sizeMove = engine::Tweens::To(getSize, setSize, cam->orthographicSize + kPullBack, kPullBackSeconds)
                 .SetTarget(cam)
                 .OnComplete([self, h, getSize, setSize, target] {
                   HeroCamera* me = self.Get();
                   engine::Camera* c = h.Get();
                   // The component or the camera may be gone by the time the first stage ends.
                   if (!me || !c) return;
                   me->sizeMove = engine::Tweens::To(getSize, setSize, kZoomSize, kZoomSeconds)
                                      .SetTarget(c)
                                      .SetEase(engine::Ease::OutQuad);
                   // Size and position run for the same time with the same easing, so they arrive
                   // together. The resting z is kept, because the target's own depth must not move
                   // the camera along its axis.
                   me->posMove = engine::Tweens::Move(c->transform(),
                                                      {target.x, target.y + kZoomLift, me->defaultPos.z}, kZoomSeconds)
                                     .SetEase(engine::Ease::OutQuad);
                 });
}

void HeroCamera::ResetZoom() {
  engine::Camera* cam = Main();
  if (!cam) return;
  // A zoom still under way would otherwise finish after the reset and undo it.
  KillMoves();
  SetShown(effectCamera.Get(), true);
  engine::Handle<engine::Camera> h(cam);
  sizeMove = engine::Tweens::To([h] { return h ? h->orthographicSize : 0.0f; },
                                [h](float v) {
                                  if (engine::Camera* c = h.Get()) c->orthographicSize = v;
                                },
                                defaultOrthographic, kResetSeconds)
                 .SetTarget(cam);
  posMove = engine::Tweens::Move(cam->transform(), defaultPos, kResetSeconds);
  SetShown(storyCamera.Get(), false);
}

void HeroCamera::ActivePlayer(engine::Vec3 target) {
  engine::Camera* story = storyCamera.Get();
  if (!story) return;
  story->gameObject()->SetActive(true);
  engine::Transform& t = story->transform();
  const engine::Vec3 p = t.position();
  t.SetPosition({p.x + 0.5f, target.y + 0.5f, p.z});
}

void HeroCamera::RemovePanel() {
  if (engine::GameObject* p = panel.Get()) p->SetActive(false);
}

void HeroCamera::OnStartNewLevel() {
  if (engine::GameObject* p = panel.Get()) p->SetActive(true);
}

// Serves both EndGame and TurnOff; the panel comes back with StartNewLevel.
void HeroCamera::OnHidePanel() { RemovePanel(); }

void HeroCamera::OnPositionTarget(const EventKey::PositionTarget& e) { ZoomInTarget(e.Position); }

void HeroCamera::OnPositionStory(const EventKey::PositionStory& e) { ActivePlayer(e.Position); }

}  // namespace game
