#pragma once
// Shows the pet the player has taken along: its rig and skin from the pet catalogue, a transformation
// every few seconds, and a cry when tapped. One component serves the pet in a level (which only idles:
// its controller flies or stands it) and the pet views of the menus, which sit at a fixed spot of the
// screen over the home.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "game/core/EventKey.h"

namespace engine {
class SkeletonAnimation;
class SpriteRenderer;
class ParticleSystem;
}  // namespace engine

namespace game {

class PetFlyAround;
struct SkinInfo;
class PetHardData;

enum class StatePet { Idle = 0, Touched = 1, Transform = 2 };

class PetLoader : public engine::Component {
 public:
  static constexpr int kFairyPet = 4;  // the pet that hovers higher and drifts about
  static constexpr float kFairyRise = 200;      // canvas units above its normal spot
  static constexpr float kFairyRiseShop = 100;  // ... in the shop
  static constexpr float kCanvasWidth = 1080, kCanvasHeight = 1920;

  engine::Handle<engine::SkeletonAnimation> skeletonA;  // the pet in the world
  engine::Handle<engine::SkeletonAnimation> skeletonG;  // the pet of a menu view (may be the same rig)
  engine::Handle<engine::GameObject> mesh;              // what hiding the pet hides; skeletonA's object when unset
  engine::Handle<engine::SpriteRenderer> cry;           // the skin's emotion picture shown on a tap
  engine::Handle<engine::GameObject> cryImg;            // a menu view's own cry picture, when it has one
  float timeCry = 0.2f;
  engine::Handle<engine::ParticleSystem> particle;      // the transformation's sparkle
  std::string idleAnim, transformAnim;
  float timeIdle = 6;
  float timeTranslate = 2;
  float scale = 1;      // size factor while transformed
  float baseScale = 1;  // the rig's own scale, read at start
  bool isShop = false;
  engine::Handle<engine::GameObject> desShop;
  // Menu views: where the pet stands, in canvas units (x from the centre, y from the bottom edge).
  bool interfaceView = false;
  engine::Vec2 normalPos{-380, 330};
  engine::Vec2 fairyPosG{-380, 530};
  engine::Vec2 fairyPosGShop{-380, 430};
  bool cycle = true;    // transforms now and then (a level's pet only idles between flights)
  StatePet state = StatePet::Idle;
  float timer = 0;

  // Reads the selection and the catalogue again and shows (or hides) the pet.
  void Refresh();
  // A tap on the pet.
  void Touch();
  bool shown() const { return shown_; }
  int petId() const { return petId_; }
  engine::GameObject* effect() const { return effect_.Get(); }
  // The pet a menu view stands at, in canvas units.
  engine::Vec2 InterfacePosition() const;
  void ToTransform();
  void ToIdle(bool fromTouched);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnPointerDown(const engine::PointerEvent& e) override;

 private:
  void OnStartNewLevel(const EventKey::StartNewLevel&) { Refresh(); }
  void OnChangeSkinPet() { Refresh(); }
  void Hide();
  void ShowRig(bool shown);
  void Play(const std::string& anim, bool loop);
  void SetRigScale(float s);
  void RecycleEffect();
  engine::SkeletonAnimation* Rig() const;
  engine::GameObject* RigObject() const;
  void FollowScreen();

  bool listening_ = false;
  bool shown_ = false;
  bool awake_ = false;
  int petId_ = -1;
  engine::Handle<engine::GameObject> effect_;
  engine::TweenHandle cryCall_;
};

}  // namespace game
