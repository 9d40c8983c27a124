// The project's layer table and collision matrix.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Layers.h"
#include "engine/physics/Physics2D.h"
#include "game/level/LevelLayers.h"
#include "ObjectFixture.h"

namespace objects_test {
namespace {

using game::LevelLayers;

// Checks the layer names and collision rules that LevelLayers::Install writes into the engine,
// first as bits and then by letting boxes fall. The first test compares the engine's ignore flag
// for each of the 32 by 32 pairs with the table's own masks. The second drops one box per case
// onto a slab and reads from its height whether the slab held it. Physics settings are static and
// outlive a test, so the first test resets them at both ends.
TEST(LayerTable, NamesAreFixedAndTheMatrixIsSymmetric) {
  engine::Physics2D::ResetSettings();
  engine::Layers::SetName(25, "Leftover");
  LevelLayers::Install();
  LevelLayers::Install();  // again is harmless
  EXPECT_EQ(engine::Layers::NameToLayer("Leftover"), -1) << "the table replaces earlier names";
  // Numbers that level records carry as masks.
  struct Name {
    int layer;
    const char* name;
  } names[] = {{0, "Default"}, {1, "TransparentFX"}, {5, "UI"}, {8, "Character"}, {9, "ForBarCollision"},
               {10, "Stone"}, {11, "Rock"}, {12, "Ground"}, {13, "Bar"}};
  // A mask stores layer numbers as bits, Ground at 12 being 4096, so a renumbered layer would
  // change what existing records mean.
  for (const Name& n : names) EXPECT_EQ(engine::Layers::NameToLayer(n.name), n.layer) << n.name;

  for (int a = 0; a < 32; ++a)
    for (int b = 0; b < 32; ++b) {
      ASSERT_EQ(engine::Physics2D::GetIgnoreLayerCollision(a, b), engine::Physics2D::GetIgnoreLayerCollision(b, a))
          << a << " / " << b;
      // The engine's flag says ignore, while the table's bit says collide, hence the negation.
      EXPECT_EQ(engine::Physics2D::GetIgnoreLayerCollision(a, b), !((LevelLayers::CollisionMaskOf(a) >> b) & 1u));
    }
  EXPECT_EQ(engine::Physics2D::GetLayerCollisionMask(LevelLayers::ForBarCollision), 0u);
  EXPECT_EQ(engine::Physics2D::GetLayerCollisionMask(LevelLayers::UI), 0u);
  EXPECT_EQ(engine::Physics2D::GetLayerCollisionMask(LevelLayers::BlockGas), LevelLayers::MaskOf(LevelLayers::Gas));
  EXPECT_EQ(LevelLayers::NamedMask() & LevelLayers::MaskOf(3), 0u);
  engine::Physics2D::ResetSettings();
}

class LayerMatrix : public ObjectFixture {
 protected:
  engine::GameObject* Body(const std::string& name, const char* layer, engine::Vec2 pos, const char* type,
                           engine::Vec2 size) {
    return Build(R"({"name": ")" + name + R"(", "layer": ")" + layer + R"(", "transform": {"pos": [)" +
                 std::to_string(pos.x) + "," + std::to_string(pos.y) + R"(]},
        "components": [{"type": "Rigidbody2D", "bodyType": ")" + type + R"("},
                       {"type": "BoxCollider2D", "size": [)" + std::to_string(size.x) + "," + std::to_string(size.y) +
                 "]}]}");
  }
};

TEST_F(LayerMatrix, BodiesMeetOrPassAsTheirLayersSay) {
  // Spans x -4 to 6, so it lies under all ten columns, which run from -2.5 to 4.7.
  Body("Floor", "Ground", {1, -2}, "Static", {10, 0.5f});
  struct Case {
    const char* what;
    const char* faller;
    const char* below;  // a static slab between the faller and the floor
    bool heldBySlab;
  } cases[] = {
      {"a dead enemy falls through a character", "TransparentFX", "Character", false},
      {"a dead enemy lies on a bar", "TransparentFX", "Bar", true},
      {"a sword falls through a dead enemy", "Item", "TransparentFX", false},
      {"a rock falls through a dead enemy", "Rock", "TransparentFX", false},
      {"a trap meets a dead enemy (a bear trap springs on a body)", "Trap", "TransparentFX", true},
      {"a character stands on a bar", "Character", "Bar", true},
      {"a pin's blocking strip holds nothing", "Default", "ForBarCollision", false},
      {"gas is held back by its strip", "Gas", "BlockGas", true},
      {"a stone passes the gas strip", "Stone", "BlockGas", false},
      {"liquid rests on a wall", "Liquid", "Ground", true},
  };
  float x = -2.5f;
  struct Placed {
    const Case* c;
    engine::GameObject* faller;
  };
  std::vector<Placed> placed;
  for (const Case& c : cases) {
    // Columns are 0.8 apart and slabs 0.6 wide, which leaves gaps of 0.2, so each faller drops
    // onto its own slab only.
    Body(std::string("Slab-") + c.what, c.below, {x, 0}, "Static", {0.6f, 0.2f});
    placed.push_back({&c, Body(std::string("Faller-") + c.what, c.faller, {x, 1}, "Dynamic", {0.2f, 0.2f})});
    x += 0.8f;
  }
  Seconds(1.5);
  for (const Placed& p : placed) {
    // A held box rests near 0.2: the slab's top at 0.1 plus half the box's height. One that passes
    // ends near -1.65 on the floor, or lower if it passes that too, so the bounds 0 and -1 tell
    // the two apart.
    float y = p.faller->transform().position().y;
    if (p.c->heldBySlab)
      EXPECT_GT(y, 0) << p.c->what;
    else
      EXPECT_LT(y, -1) << p.c->what;
  }
}

}  // namespace
}  // namespace objects_test
