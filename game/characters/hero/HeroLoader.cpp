/*
 * Applies the player's chosen skin to whatever this object shows. SkinChanged is the single path:
 * it runs on enabling and on each ChangeSkinHero event, looks the skin up, then updates the
 * animator, the icon and the pooled effect in turn. The two references are optional, and a missing
 * one just skips its step. Subclasses replace SkinChanged to show the skin in another way.
 */
#include "game/characters/hero/HeroLoader.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/resources/Pool.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Logs.h"
#include "game/data/HeroesHardData.h"
#include "game/data/ResourcesControlData.h"
#include "game/data/SaverData.h"
#include "game/data/SkinInfo.h"

namespace game {

// Only when both references are empty; if one is set, the other stays empty and its step is
// skipped.
void HeroLoader::Awake() {
  // A loader placed without references dresses what sits on its own object.
  if (!skeletonA && !skeletonG) {
    skeletonA.Reset(GetComponent<engine::Animator>());
    skeletonG.Reset(GetComponent<engine::Image>());
  }
}

void HeroLoader::OnEnable() { SkinChanged(); }

void HeroLoader::Start() {
  // Guards against a second listener, which would apply the skin twice per event.
  if (subscribed_) return;
  EventDispatcher::Instance().AddListener<EventKey::ChangeSkinHero>(this, &HeroLoader::OnChangeSkin);
  subscribed_ = true;
}

void HeroLoader::OnDestroy() {
  if (!subscribed_) return;
  EventDispatcher::Instance().RemoveListener<EventKey::ChangeSkinHero>(this, &HeroLoader::OnChangeSkin);
  subscribed_ = false;
}

const SkinInfo* HeroLoader::SelectedSkin() {
  ResourcesControlData* data = ResourcesControlData::Instance();
  if (!data) {
    Logs::LogError("[HeroLoader] no resource data; skin not applied");
    return nullptr;
  }
  const int idHero = SaverData::CurrentHeroSelect();
  const int idSkin = SaverData::CurrentSkinHeroSelect();
  const SkinInfo* skin = data->Heroes().GetSkinDataHero(idHero, idSkin);
  if (!skin)
    Logs::LogError("[HeroLoader] hero " + std::to_string(idHero) + " has no skin " + std::to_string(idSkin) +
                   "; skin not applied");
  return skin;
}

void HeroLoader::SkinChanged() {
  const SkinInfo* skin = SelectedSkin();
  // With no skin found, the old look and effect stay as they are.
  if (!skin) return;
  UpdateSkeletonA(*skin);
  UpdateSkeletonG(*skin);
  if (engine::GameObject* old = efx.Get()) engine::Pool::Recycle(old);
  // Cleared before the early returns below, so a skin without an effect leaves no handle to an
  // object already back in the pool.
  efx.Reset();
  if (skin->effectInGame.empty()) return;
  engine::GameObject* fx = engine::Pool::Spawn(skin->effectInGame, gameObject());
  if (!fx) return;
  fx->transform().SetLocalPosition(kEffectPosition);
  efx.Reset(fx);
}

void HeroLoader::UpdateSkeletonA(const SkinInfo& skin) {
  engine::Animator* a = skeletonA.Get();
  if (!a || skin.anim.empty()) return;
  a->SetController(skin.anim);
}

void HeroLoader::UpdateSkeletonG(const SkinInfo& skin) {
  engine::Image* image = skeletonG.Get();
  if (!image) return;
  engine::RectTransform* rt = image->rectTransform();
  const float w0 = rt ? rt->sizeDelta.x : 0;
  image->sprite = skin.icon;
  image->color = engine::Color::White();
  // Used when there is no renderer or icon to measure; its 1:1 shape makes the image square.
  engine::Vec2 native{1, 1};
  if (engine::RenderSystem* rs = engine::RenderSystem::Get(); rs && rs->renderer() && !skin.icon.empty())
    native = rs->renderer()->Textures().SvgNaturalSize(skin.icon);
  // Rules out a division by zero below. For an icon of 200 by 300 and a width of 100 the height
  // becomes 300 / (200 / 100) = 150.
  if (!rt || native.x <= 0 || w0 <= 0) return;
  // Same width as before, the icon's own aspect.
  rt->sizeDelta = {w0, native.y / (native.x / w0)};
}

}  // namespace game
