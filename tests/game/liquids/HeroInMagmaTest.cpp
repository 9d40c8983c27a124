// A hero caught by falling magma dies of it once, and the level hears of it once.
#include "game/hero/HeroFixture.h"

#include "game/liquids/LiquidSpawner.h"
#include "game/liquids/MetaballParticle.h"

namespace {

class HeroInMagma : public hero_test::HeroFixture {};

TEST_F(HeroInMagma, DiesOnceAndReportsOnce) {
  ASSERT_NE(LoadHero({0, 0}), nullptr);
  Frames(2);
  engine::GameObject* go = engine::GameObject::Create("Spawner", h.root());
  go->transform().SetPosition({0, 1.2f, 0});
  auto* spawner = go->AddComponent<game::LiquidSpawner>();
  spawner->particle = "ObjectIngame/Liquid/MagmaParticle";
  spawner->area = {1.2f, 0.6f};
  spawner->LoadData(nlohmann::ordered_json::parse(R"({"pos": {"x": "0", "y": "1.2", "z": "0"}, "siz": "0.06", "npc": "80"})"));
  ASSERT_EQ(spawner->emitted(), 80);
  rec.reports.clear();
  rec.done.clear();
  for (int i = 0; i < 180 && !hero->IsDead(); ++i) Frames(1);
  ASSERT_TRUE(hero->IsDead());
  // The magma death, told by its longer animation: done only after kDeadMagmaDelay.
  const long frames = h.FramesUntil([&] { return !rec.done.empty(); }, 180);
  EXPECT_NEAR(frames / 60.0, game::NewHeroAnimation::kDeadMagmaDelay, 0.05);
  Frames(60);  // the rest of the pool keeps pouring over the body
  EXPECT_EQ(rec.Count(game::Condition::Hero, game::Interactive::Destroy), 1u);
}

}  // namespace
