/*
 * Plays the chosen skin's running frames on the loader's image, in place of the base class's
 * controller, icon and effect, and mirrors the loop's current frame into indexCount.
 */
#include "game/characters/hero/HeroShopLoader.h"

#include "engine/anim/ImageFrameLoop.h"
#include "engine/core/GameObject.h"
#include "game/data/SkinInfo.h"

namespace game {

void HeroShopLoader::SkinChanged() {
  const SkinInfo* skin = SelectedSkin();
  if (!skin) return;
  indexCount = 0;
  spr = skin->runAnim;
  engine::ImageFrameLoop* loop = runAnim.Get();
  if (!loop) {
    loop = GetComponent<engine::ImageFrameLoop>();
    if (!loop) loop = gameObject()->AddComponent<engine::ImageFrameLoop>();
    runAnim.Reset(loop);
  }
  if (!loop) return;
  // Stopped first, so a skin without frames does not leave the previous one running.
  loop->Stop();
  loop->target = skeletonG;
  loop->useUnscaledTime = false;
  if (!spr.empty()) loop->Play(spr, kFps, true);
}

void HeroShopLoader::Update() {
  if (engine::ImageFrameLoop* loop = runAnim.Get(); loop && loop->isPlaying()) indexCount = loop->currentFrame();
}

}  // namespace game
