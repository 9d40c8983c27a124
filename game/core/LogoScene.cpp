/*
 * Chains a real-time delay, a transition and a coroutine that offers advertisements before loading
 * the next scene.
 */
#include "game/core/LogoScene.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Tween.h"
#include "game/core/Transition.h"

namespace game {

LogoScene::AdBridge& LogoScene::Ads() {
  // Created on first use and shared by every LogoScene, so hooks outlast a scene change.
  static AdBridge bridge;
  return bridge;
}

void LogoScene::Awake() { engine::Time::SetTimeScale(1); }

void LogoScene::DoAnimate() {
  engine::Handle<LogoScene> self(this);
  engine::Tweens::DelayedCall(duration, [self] {
    // The object may be gone after the delay, so each callback resolves the handle again.
    LogoScene* s = self.Get();
    if (!s) return;
    MonoBehaviorExtension::DoTransition(
        s,
        [self] {
          if (LogoScene* s2 = self.Get()) s2->StartCoroutine(s2->ShowNextScene());
        },
        nullptr, 0.0f, 0.2f);
  }, true).SetTarget(gameObject());
}

engine::Routine LogoScene::ShowNextScene() {
  co_await engine::WaitForSeconds{3.0f};
  AdBridge& ads = Ads();
  if (ads.showBigAd) ads.showBigAd();
  co_await engine::WaitForSeconds{0.1f};
  // Holds the scene load while an advertisement is reported visible, checking every 0.1 s; an
  // empty hook ends the loop at once.
  while (ads.isBigAdVisible && ads.isBigAdVisible()) {
    co_await engine::WaitForSeconds{0.1f};
    if (ads.showBigAd) ads.showBigAd();
  }
  if (ads.isOpenAdAvailable && ads.isOpenAdAvailable() && ads.showOpenAd) ads.showOpenAd(true);
  co_await engine::WaitForSeconds{0.1f};
  engine::Engine::Get().scenes().LoadScene(nextSceneIndex);
}

}  // namespace game
