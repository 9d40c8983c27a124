// The hero template as authored, the selected skin on the in-level hero and its re-skin on
// ChangeSkinHero, and the menu's running frames.
#include "HeroFixture.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ImageFrameLoop.h"
#include "engine/core/Time.h"
#include "engine/resources/Pool.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/CollisionHitbox.h"
#include "game/characters/hero/HeroLoader.h"
#include "game/characters/hero/HeroShopLoader.h"
#include "game/data/HeroesHardData.h"
#include "game/data/ResourcesControlData.h"
#include "game/data/SaverData.h"
#include "game/data/SkinInfo.h"

namespace hero_test {
namespace {

// Remembers which skins reached the animator step.
class RecordingLoader : public game::HeroLoader {
 public:
  std::vector<int> skins;
  // Records the id first and then runs the real step, so the loader under test still changes its
  // animator.
  void UpdateSkeletonA(const game::SkinInfo& skin) override {
    skins.push_back(skin.id);
    HeroLoader::UpdateSkeletonA(skin);
  }
};

class HeroSkinTest : public HeroFixture {
 protected:
  // Null for an id the current hero has no skin for; the loops that scan ids rely on that.
  const game::SkinInfo* Skin(int id) {
    return game::ResourcesControlData::Instance()->Heroes().GetSkinDataHero(game::SaverData::CurrentHeroSelect(), id);
  }
  // Owns and selects a skin of the current hero.
  void Select(int id) {
    // This local id hides the fixture's hero pointer inside Select.
    const int hero = game::SaverData::CurrentHeroSelect();
    game::SaverData::BuyHeroSkin(hero, id);
    // A failed ASSERT in a helper returns from Select alone; the calling test carries on.
    ASSERT_TRUE(game::SaverData::SetCurrentHeroSkin(hero, id)) << id;
  }
  // A skin other than the selected one.
  int OtherSkin() {
    const int current = game::SaverData::CurrentSkinHeroSelect();
    // Tries ids 0 to 39, passing over those without a skin, and gives -1 if no other skin turns
    // up; callers check for that before using it.
    for (int id = 0; id < 40; ++id)
      if (id != current && Skin(id)) return id;
    return -1;
  }
  static engine::Animator* AnimatorOf(game::HeroBase* hb) {
    return hb->gameObject()->GetComponentInChildren<engine::Animator>(true);
  }
  static std::vector<engine::GameObject*> Effects(engine::GameObject* under, const std::string& path) {
    std::vector<engine::GameObject*> out;
    // An instance given back to the pool is passed over by its inPool flag, so the result covers
    // effects in use.
    for (engine::PooledObject* p : under->GetComponentsInChildren<engine::PooledObject>())
      if (p->templatePath == path && !p->inPool) out.push_back(p->gameObject());
    return out;
  }
};

// Reads the hero before its first frame, so these are the values it is built with; the one frame
// at the end is run for layerDead alone.
TEST_F(HeroSkinTest, TemplateAssemblesTheHero) {
  std::string problems;
  for (const std::string& p : engine::Resources::Lint("ObjectIngame/Hero")) problems += p + "\n";
  EXPECT_EQ(problems, "");

  ASSERT_NE(LoadHero(), nullptr);
  engine::GameObject* go = hero->gameObject();
  EXPECT_EQ(go->tag(), "Player");
  EXPECT_EQ(go->layer(), LevelLayers::Character);
  EXPECT_EQ(hero->type, game::CharacterType::Hero);
  EXPECT_EQ(hero->GetObjectType(), ObjectType::Hero);
  EXPECT_FALSE(hero->IsEquipWeapon());
  ASSERT_NE(hero->GetHeroAttack(), nullptr);
  ASSERT_NE(Move(), nullptr);
  ASSERT_NE(hero->GetHeroHitbox(), nullptr);
  EXPECT_EQ(hero->Attack(), hero->GetHeroAttack());
  EXPECT_EQ(hero->Attack()->CurrentAttackPriority(), 1);
  EXPECT_EQ(hero->GetHeroAttack()->slash, "ObjectIngame/Fx/Slash");
  EXPECT_EQ(hero->ghost, "ObjectIngame/Fx/Ghost");
  EXPECT_FLOAT_EQ(Move()->moveSpeed, 1.5f);
  EXPECT_FLOAT_EQ(Move()->timeWait, 0.15f);
  EXPECT_TRUE(Move()->CanJump());
  EXPECT_EQ(hero->layerFindTarget & LevelLayers::MaskOf(LevelLayers::Item), LevelLayers::MaskOf(LevelLayers::Item));
  EXPECT_NE(hero->layerGround & LevelLayers::MaskOf(LevelLayers::Bar), 0u) << "pins block the view";
  auto* hazards = go->GetComponent<game::CollisionHitbox>();
  ASSERT_NE(hazards, nullptr);
  EXPECT_EQ(hazards->characterHitbox.Get(), hero->Hitbox());
  auto* meet = go->GetComponentInChildren<game::CommunicationHitbox>();
  ASSERT_NE(meet, nullptr);
  EXPECT_EQ(meet->baseC.Get(), hero);
  EXPECT_EQ(meet->gameObject()->layer(), LevelLayers::Hitbox);

  game::NewHeroAnimation* anim = Animation();
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->gameObject()->name(), "Anim");
  EXPECT_NE(anim->animator.Get(), nullptr);
  EXPECT_EQ(anim->idleAnim, "idle");
  EXPECT_EQ(anim->deadMagma, "deadMagma");
  engine::GameObject* knife = anim->knife.Get();
  ASSERT_NE(knife, nullptr);
  EXPECT_EQ(knife->transform().parent(), &anim->transform());
  EXPECT_FALSE(knife->activeSelf());
  EXPECT_NEAR(knife->transform().localPosition().x, 0.22f, 1e-5f);
  EXPECT_NEAR(knife->transform().localPosition().y, 0.42f, 1e-5f);
  // The body's origin is at its middle, so the animation object hangs half a height below it.
  EXPECT_NEAR(anim->transform().localPosition().y, -kHalfHeight, 1e-5f) << "feet at the body's bottom";
  EXPECT_NE(anim->GetComponent<game::HeroLoader>(), nullptr);

  // A wrong value planted on purpose: without it the check couldn't tell a first-frame assignment
  // from a value already in the template.
  hero->layerDead = 5;
  Frames(1);
  EXPECT_EQ(hero->layerDead, LevelLayers::Default) << "set on the first frame";
}

// The armed template gets 1 + 10 = 11 points without any weapon being picked up in the test, and
// it idles with the knife instead of playing the pick-up.
TEST_F(HeroSkinTest, ArmedTemplateStartsWithTheKnifeAndTenMorePoints) {
  ASSERT_NE(LoadHero({0, 0}, 0, true), nullptr);
  Frames(1);
  EXPECT_EQ(hero->Attack()->CurrentAttackPriority(), 11);
  EXPECT_TRUE(Animation()->KnifeShown());
  EXPECT_EQ(Animation()->Anim(), Anim::Idle);
}

TEST_F(HeroSkinTest, LoaderFollowsTheSelectionAndChangeSkinHero) {
  const int other = OtherSkin();
  ASSERT_GE(other, 0) << "the catalogue has a second skin";
  const int first = game::SaverData::CurrentSkinHeroSelect();
  engine::GameObject* go = engine::GameObject::Create("Preview");
  go->AddComponent<engine::Animator>();
  auto* loader = go->AddComponent<RecordingLoader>();
  loader->Awake();  // added by code: pick up the animator the way a placed loader does
  // Called directly for the first skin; the later change must arrive by the event.
  loader->SkinChanged();
  ASSERT_FALSE(loader->skins.empty());
  EXPECT_EQ(loader->skins.back(), first);
  Frames(1);  // first frame: subscribed
  Select(other);
  EXPECT_EQ(loader->skins.back(), other) << "re-skinned on ChangeSkinHero";
  // Destroyed before the selection goes back to first, so that change is raised with no live
  // loader to receive it; a subscription left behind would call into a destroyed object.
  engine::DestroyImmediate(go);
  Select(first);  // a destroyed loader hears nothing
}

TEST_F(HeroSkinTest, HeroWearsTheSelectedSkinAndChangesItInALevel) {
  const int other = OtherSkin();
  ASSERT_GE(other, 0);
  const game::SkinInfo* skinA = Skin(other);
  ASSERT_NE(skinA, nullptr);
  // A missing controller asset skips the test instead of failing it, since there would be no
  // controller for the animator to show.
  if (!engine::Resources::Exists(skinA->anim)) GTEST_SKIP() << "skin controllers not authored yet";
  // Selected before the hero is loaded, so the first half covers the skin it is built with and the
  // second a change while it runs.
  Select(other);
  ASSERT_NE(LoadHero(), nullptr);
  Frames(1);
  engine::Animator* animator = AnimatorOf(hero);
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->runtimeController, skinA->anim);
  engine::GameObject* animObj = Animation()->gameObject();
  if (engine::Resources::Exists(skinA->effectInGame)) {
    auto fx = Effects(animObj, skinA->effectInGame);
    ASSERT_EQ(fx.size(), 1u);
    EXPECT_EQ(fx[0]->transform().parent(), &animObj->transform());
    EXPECT_NEAR(fx[0]->transform().localPosition().y, 0.7f, 1e-5f);
  }

  // OtherSkin won't do here: the second skin must differ from the first and also have a controller
  // to load. The loop stops at the first match.
  int back = -1;
  for (int id = 0; id < 40 && back < 0; ++id)
    if (id != other && Skin(id) && engine::Resources::Exists(Skin(id)->anim)) back = id;
  ASSERT_GE(back, 0);
  const game::SkinInfo* skinB = Skin(back);
  Select(back);
  // The animator pointer was taken before the change, so this shows the same hero was altered in
  // place, not rebuilt.
  EXPECT_EQ(animator->runtimeController, skinB->anim) << "the running hero is re-skinned";
  // Two skins may name the same effect; it would then rightly still be in place, and the emptiness
  // check would fail.
  if (engine::Resources::Exists(skinA->effectInGame) && skinA->effectInGame != skinB->effectInGame) {
    EXPECT_TRUE(Effects(animObj, skinA->effectInGame).empty()) << "the old effect went back to the pool";
    if (engine::Resources::Exists(skinB->effectInGame)) {
      EXPECT_EQ(Effects(animObj, skinB->effectInGame).size(), 1u);
    }
  }
}

TEST_F(HeroSkinTest, ShopLoaderRunsTheSkinsFramesOnGameTime) {
  const game::SkinInfo* skin = Skin(game::SaverData::CurrentSkinHeroSelect());
  ASSERT_NE(skin, nullptr);
  ASSERT_GE(skin->runAnim.size(), 2u);
  engine::GameObject* go = engine::GameObject::Create("Run");
  auto* image = go->AddComponent<engine::Image>();
  auto* shop = go->AddComponent<game::HeroShopLoader>();
  shop->skeletonG.Reset(image);
  shop->SkinChanged();
  EXPECT_EQ(shop->spr, skin->runAnim);
  EXPECT_EQ(shop->indexCount, 0);
  EXPECT_EQ(image->sprite, skin->runAnim[0]);
  Frames(1);
  const size_t n = skin->runAnim.size();
  for (size_t step = 1; step <= n; ++step) {
    // Five frames at 60 a second move the run on by one image. With 8 images, step 8 expects index
    // 8 % 8 = 0, the wrap.
    Frames(5);  // 1/12 s
    EXPECT_EQ(image->sprite, skin->runAnim[step % n]) << "step " << step;
  }
  EXPECT_EQ(shop->indexCount, 0) << "wrapped";
  engine::Time::SetTimeScale(0);
  const std::string held = image->sprite;
  // Half a second, worth six images if game time were moving.
  Frames(30);
  const std::string after = image->sprite;
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(after, held) << "game time";
  engine::DestroyImmediate(go);
}

TEST_F(HeroSkinTest, IconKeepsTheImageWidth) {
  const game::SkinInfo* skin = Skin(game::SaverData::CurrentSkinHeroSelect());
  ASSERT_NE(skin, nullptr);
  engine::GameObject* go = engine::GameObject::Create("Icon");
  go->AddComponent<engine::RectTransform>();
  auto* image = go->AddComponent<engine::Image>();
  // A half-transparent red; the loader has to raise alpha and green back to 1, so the icon isn't
  // tinted.
  image->color = engine::Color{1, 0, 0, 0.5f};
  ASSERT_NE(image->rectTransform(), nullptr);
  // The width of 200 must survive, while the height of 50 has to be worked out anew from the icon.
  image->rectTransform()->sizeDelta = {200, 50};
  auto* loader = go->AddComponent<game::HeroLoader>();
  loader->skeletonG.Reset(image);
  loader->SkinChanged();
  EXPECT_EQ(image->sprite, skin->icon);
  EXPECT_FLOAT_EQ(image->color.a, 1);
  EXPECT_FLOAT_EQ(image->color.g, 1);
  EXPECT_FLOAT_EQ(image->rectTransform()->sizeDelta.x, 200);
  EXPECT_NE(image->rectTransform()->sizeDelta.y, 50) << "the icon's aspect, not the old height";
  engine::DestroyImmediate(go);
}

}  // namespace
}  // namespace hero_test
