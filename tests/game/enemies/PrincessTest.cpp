// The princess: rescued by the hero (hop, hearts), killed by hazards, and either end is final.
#include "EnemyFixture.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/characters/princess/NewPrincessAnimation.h"
#include "game/characters/princess/PrincessBase.h"
#include "game/characters/princess/PrincessHitbox.h"
#include "game/level/IEquipable.h"

namespace enemies_test {
namespace {

class Princess : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    princess = Place("Princess", 2, 0.4f, true);
    ASSERT_NE(princess, nullptr);
    base = princess->GetComponent<game::PrincessBase>();
    base->heartParticle = "ObjectIngame/Fx/PinSpark";  // stands in for the hearts art
    anim = princess->transform().Find("Anim")->gameObject();
  }
  // The stand-in hero walks into her.
  Hero Rescue() {
    Hero hero = MakeHero(0, 1);
    hero.move->walk = true;
    LevelBuilt();
    Seconds(1.5);
    return hero;
  }
  // Spikes and arrows reach her through both her CollisionHitbox and her own hitbox.
  void HitBoth() {
    princess->GetComponent<game::CollisionHitbox>()->OnHit();
    princess->GetComponent<game::PrincessHitbox>()->OnHit();
  }
  engine::GameObject* princess = nullptr;
  game::PrincessBase* base = nullptr;
  engine::GameObject* anim = nullptr;
};

TEST_F(Princess, TheHeroRescuesHerAndSheHops) {
  Hero hero = Rescue();
  ASSERT_FALSE(hero.hitbox->met.empty());
  EXPECT_TRUE(base->preFinish);
  EXPECT_FALSE(base->IsDead());
  EXPECT_EQ(State(princess), "win");
  EXPECT_TRUE(base->Animation()->IsHopping());
  EXPECT_EQ(hero.base->dies, 0);
  EXPECT_TRUE(reports.all.empty());  // the rescue is the hero's to report
  // Hearts show on her.
  int hearts = 0;
  for (engine::Transform* t : princess->transform().children()) hearts += t->gameObject()->name() == "PinSpark";
  EXPECT_EQ(hearts, 1);
  // She hops in place: up to about 1 above her feet, back down each 0.25 s, and never drifts.
  float highest = 0;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    highest = std::max(highest, anim->transform().localPosition().y);
  }
  EXPECT_GT(highest, -0.4f + 0.6f);
  EXPECT_LT(highest, -0.4f + 1.1f);
  EXPECT_NEAR(anim->transform().localPosition().x, 0, 1e-3f);
}

TEST_F(Princess, RescuedSheIgnoresSpikes) {
  Rescue();
  ASSERT_TRUE(base->preFinish);
  HitBoth();
  base->Die();
  EXPECT_FALSE(base->IsDead());
  EXPECT_TRUE(reports.all.empty());
}

TEST_F(Princess, KilledSheReportsAndCannotBeRescued) {
  LevelBuilt();
  Frames(1);
  princess->GetComponent<game::CollisionHitbox>()->OnHit();
  EXPECT_TRUE(base->IsDead());
  EXPECT_TRUE(base->preFinish);
  EXPECT_EQ(reports.Count(Condition::Princess, Interactive::Destroy), 1);
  EXPECT_EQ(State(princess), "lose");
  EXPECT_EQ(princess->layer(), LevelLayers::TransparentFX);
  base->Rescure();
  base->Die();
  EXPECT_EQ(State(princess), "lose");
  EXPECT_FALSE(base->Animation()->IsHopping());
  EXPECT_EQ(reports.all.size(), 1u);
}

TEST_F(Princess, AfterTheEndNothingHurtsHer) {
  LevelBuilt();
  LevelEnded();
  HitBoth();
  EXPECT_FALSE(base->IsDead());
  EXPECT_TRUE(reports.all.empty());
}

TEST_F(Princess, OnlyAHeroRescuesHer) {
  engine::GameObject* bug = Place("Bug", 1.45f, 0.2f);
  bug->GetComponent<CharacterBase>()->Attack()->startAttackPriority = 0;
  bug->GetComponent<CharacterBase>()->Attack()->currentAttackPriority = 0;
  LevelBuilt();
  Seconds(1);
  EXPECT_FALSE(base->preFinish);
  EXPECT_FALSE(base->IsDead());
}

TEST_F(Princess, TakesNothing) {
  auto* equip = princess->GetComponent<game::IEquipable>();
  ASSERT_NE(equip, nullptr);
  engine::LogCapture log;
  equip->EquipGold();
  EXPECT_TRUE(log.Contains("Princess"));
  equip->AddPriority(10);
  equip->EquipWeapon(nullptr);
  equip->EquipChest(nullptr);
  EXPECT_EQ(base->Attack()->CurrentAttackPriority(), 0);
  base->Attack()->AddPriority(10);
  EXPECT_EQ(base->Attack()->CurrentAttackPriority(), 0);
  EXPECT_FALSE(base->preFinish);
}

}  // namespace
}  // namespace enemies_test
