#pragma once
// Dresses the hero in the player's selected skin: the skin's controller on the animator, its icon on a
// UI image, and its in-level effect as a pooled child. Follows ChangeSkinHero while it lives.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class GameObject;
class Image;
}  // namespace engine

namespace game {

struct SkinInfo;

class HeroLoader : public engine::Component {
 public:
  static constexpr engine::Vec3 kEffectPosition{0, 0.7f, 0};

  engine::Handle<engine::Animator> skeletonA;
  engine::Handle<engine::Image> skeletonG;
  bool isShop = false;
  engine::Handle<engine::GameObject> efx;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

  virtual void SkinChanged();
  virtual void UpdateSkeletonA(const SkinInfo& skin);
  virtual void UpdateSkeletonG(const SkinInfo& skin);

 protected:
  // The selected skin of the selected hero; null (logged) when the catalogue has no such skin.
  static const SkinInfo* SelectedSkin();

 private:
  void OnChangeSkin() { SkinChanged(); }
  bool subscribed_ = false;
};

}  // namespace game
