// The tag table that decides which contacts reach scripts: unreported pairs still collide but are never
// tracked or delivered.
#include <algorithm>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using Journal = std::vector<std::string>;

TEST(ContactReports, SilentPairsGoBothWaysAndCanBeUndone) {
  Physics2D::ResetSettings();
  Physics2D::SetContactReported("Water", "Water", false);
  Physics2D::SetContactReported("Water", "Untagged", false);
  Physics2D::SetContactReported("Magma", "Magma", false);
  Physics2D::SetContactReported("Magma", "Magma", false);  // twice is once
  struct Case {
    const char *a, *b;
    bool reported;
  } cases[] = {
      {"Water", "Water", false},    {"Water", "Magma", true},    {"Magma", "Water", true},
      {"Untagged", "Water", false}, {"Water", "Untagged", false}, {"Magma", "Magma", false},
      {"Player", "Untagged", true}, {"Player", "Player", true},
  };
  for (const Case& c : cases) EXPECT_EQ(Physics2D::ContactReported(c.a, c.b), c.reported) << c.a << " / " << c.b;
  Physics2D::SetContactReported("Magma", "Magma", true);
  EXPECT_TRUE(Physics2D::ContactReported("Magma", "Magma"));
  EXPECT_FALSE(Physics2D::ContactReported("Water", "Water"));
  Physics2D::ResetSettings();
  EXPECT_TRUE(Physics2D::ContactReported("Water", "Water"));
}

class ContactReportTest : public PhysicsTest {};

TEST_F(ContactReportTest, SameKindPilesCollideSilently) {
  Physics2D::SetContactReported("Water", "Water", false);
  Physics2D::SetContactReported("Water", "Untagged", false);
  GameObject* ground = Ground();
  ground->SetTag("Magma");
  ground->AddComponent<Recorder>(&journal, "Magma");
  for (float x : {-0.4f, 0.4f}) Box(Object("Wall", {x, 2}), {0.2f, 4});  // a well one drop wide
  std::vector<Rigidbody2D*> drops;
  for (int i = 0; i < 6; ++i) {
    Rigidbody2D* rb = Ball("Drop" + std::to_string(i), {0, 0.3f + 0.55f * i}, 0.25f);
    rb->gameObject()->SetTag("Water");
    rb->gameObject()->AddComponent<Recorder>(&journal);
    drops.push_back(rb);
  }
  GameObject* crate = DynamicBox("Crate", {3, 0.5f})->gameObject();  // untagged: heard by Magma, not by Water
  crate->AddComponent<Recorder>(&journal);
  Rigidbody2D* splash = Ball("Splash", {3, 1.5f}, 0.25f);
  splash->gameObject()->SetTag("Water");
  Seconds(2);

  std::sort(journal.begin(), journal.end());
  EXPECT_EQ(journal, (Journal{"Crate:enter:Ground", "Drop0:enter:Ground", "Magma:enter:Crate", "Magma:enter:Drop0"}));
  EXPECT_EQ(physics->trackedPairCount(), 2u);
  // The drops still stand on each other, the splash on the crate.
  for (size_t i = 1; i < drops.size(); ++i)
    EXPECT_GT(drops[i]->position().y, drops[i - 1]->position().y + 0.4f) << i;
  EXPECT_GT(splash->position().y, 1.2f);
}

}  // namespace
}  // namespace physics_test
