// Sprite masks: what they hide and what they leave alone.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SceneTestUtil.h"

using namespace engine;
using namespace rendertest;

namespace {

// Scene helpers for the mask tests. Points are probed in world units, and Frame() must run after a
// change before AtWorld() can show it, so the tests alternate the two.
class Masks : public SceneTest {
 protected:
  // A blue wall behind everything, unmasked.
  void Backdrop() {
    // The wall sits on the Background layer so that sprites on Default draw over it. It spans -4.5
    // to 4.5, so a hidden sprite shows up as blue wherever the tests probe.
    SpriteRenderer* wall = Sprite("blue", {0, 0, 0}, "Background");
    wall->transform().SetLocalScale({9, 9, 1});
  }
  SpriteMask* Mask(const std::string& art, Vec2 size, Vec3 pos = {0, 0, 0}, float angle = 0) {
    GameObject* go = GameObject::Create("Mask");
    go->transform().SetPosition(pos);
    go->transform().SetLocalEulerAngles({0, 0, angle});
    auto* m = go->AddComponent<SpriteMask>();
    m->sprite = art.empty() ? "" : "scene/" + art;
    m->size = size;
    return m;
  }
  SpriteRenderer* Masked(const std::string& art, Vec3 pos, float scale, SpriteMaskInteraction mode, int order = 0) {
    SpriteRenderer* sr = Sprite(art, pos, "Default", order);
    sr->transform().SetLocalScale({scale, scale, 1});
    sr->maskInteraction = mode;
    return sr;
  }
};

// Runs three shapes through both modes and probes each shape at the same points, so a point that
// is red in one mode must be blue in the other.
TEST_F(Masks, InsideShowsOnlyUnderTheMaskOutsideTheRest) {
  struct Point {
    Vec2 at;
    bool covered;
  };
  struct Shape {
    const char* name;
    const char* art;  // "" = rectangle
    float angle;
    // The points follow from the geometry. The disc has radius 1, so (0.85, 0.85) at distance 1.2
    // is off it though inside the square. Turned by 45 degrees the square reaches 1.41 along the
    // axes, so (1.2, 0) is covered and (0.85, 0.85) is not.
    std::vector<Point> points;
  };
  // A 2 x 2 mask at the origin over a 4 x 4 red sprite on a blue wall.
  const Shape shapes[] = {
      {"rectangle (clip)", "", 0, {{{0, 0}, true}, {{0.85f, 0.85f}, true}, {{1.5f, 0}, false}, {{0, -1.3f}, false}}},
      {"disc art", "disc", 0, {{{0, 0}, true}, {{0.5f, 0.5f}, true}, {{0.85f, 0.85f}, false}, {{1.5f, 0}, false}}},
      {"turned rectangle", "", 45,
       {{{0, 0}, true}, {{0.5f, 0.5f}, true}, {{1.2f, 0}, true}, {{0.85f, 0.85f}, false}, {{0, 1.6f}, false}}},
  };
  for (const Shape& s : shapes) {
    for (auto mode : {SpriteMaskInteraction::VisibleInsideMask, SpriteMaskInteraction::VisibleOutsideMask}) {
      bool inside = mode == SpriteMaskInteraction::VisibleInsideMask;
      SCOPED_TRACE(std::string(s.name) + (inside ? ", visible inside" : ", visible outside"));
      Boot(1);
      Backdrop();
      Mask(s.art, {2, 2}, {0, 0, 0}, s.angle);
      Masked("red", {0, 0, 0}, 4, mode);
      Frame();
      for (const Point& p : s.points) {
        // Red shows when coverage and mode agree: covered with visible inside, or uncovered with
        // visible outside.
        Px want = p.covered == inside ? kRed : kBlue;
        EXPECT_TRUE(Near(AtWorld(p.at.x, p.at.y), want, 6)) << "at " << p.at.x << ", " << p.at.y;
      }
      EXPECT_TRUE(Near(AtWorld(3.5f, 3.5f), kBlue)) << "beyond the sprite the wall is untouched";
      EXPECT_TRUE(Near(AtWorld(-4.3f, 0), kBlue));
    }
  }
}

TEST_F(Masks, MaskedBatchKeepsDrawingOrder) {
  Backdrop();
  Mask("disc", {2, 2});
  Masked("red", {0, 0, 0}, 4, SpriteMaskInteraction::VisibleInsideMask, 0);
  Masked("green", {0.4f, 0, 0}, 0.5f, SpriteMaskInteraction::VisibleInsideMask, 1);
  // Its order falls between those of masked sprites; were they all drawn after it, the red one
  // would cover it at (-0.7, 0).
  SpriteRenderer* top = Sprite("white", {-0.7f, 0, 0}, "Default", 2);  // unmasked, above both
  top->transform().SetLocalScale({0.4f, 0.4f, 1});
  Masked("green", {0.85f, 0.85f, 0}, 0.3f, SpriteMaskInteraction::VisibleInsideMask, 3);  // off the disc
  Frame();
  EXPECT_TRUE(Near(AtWorld(0.4f, 0), kGreen, 6));
  EXPECT_TRUE(Near(AtWorld(-0.3f, 0.3f), kRed, 6));
  EXPECT_TRUE(Near(AtWorld(-0.7f, 0), kWhite, 6));
  EXPECT_TRUE(Near(AtWorld(0.85f, 0.85f), kBlue, 6));
  EXPECT_TRUE(Near(AtWorld(1.5f, 0), kBlue, 6));
}

TEST_F(Masks, CustomRangeLimitsWhichSpritesAMaskActsOn) {
  Backdrop();
  SpriteMask* m = Mask("", {2, 2});
  m->isCustomRangeActive = true;
  m->backSortingLayerName = m->frontSortingLayerName = "Default";
  m->backSortingOrder = 0;
  m->frontSortingOrder = 5;
  // Both want to be hidden by masks; only the one in (0, 5] is in this mask's range.
  Masked("red", {-1, 0, 0}, 2, SpriteMaskInteraction::VisibleOutsideMask, 3);
  Masked("green", {1, 0, 0}, 2, SpriteMaskInteraction::VisibleOutsideMask, 7);
  Frame();
  // Red spans x from -2 to 0 and the mask from -1 to 1, so -0.5 is under the mask and -1.5 beside
  // it.
  EXPECT_TRUE(Near(AtWorld(-0.5f, 0), kBlue, 6)) << "in range: hidden under the mask";
  EXPECT_TRUE(Near(AtWorld(-1.5f, 0), kRed, 6));
  EXPECT_TRUE(Near(AtWorld(0.5f, 0), kGreen, 6)) << "out of range: untouched";

  struct Case {
    int order;
    bool affected;
  };
  for (Case c : {Case{0, false}, Case{1, true}, Case{5, true}, Case{6, false}}) EXPECT_EQ(m->Affects(1, c.order), c.affected) << c.order;
  // The layer is compared before the order, so even -100 does not bring a Foreground sprite back
  // into range.
  EXPECT_FALSE(m->Affects(SortingLayers::Order("Foreground"), -100)) << "a later layer is past the front";
  EXPECT_TRUE(m->Affects(SortingLayers::Order("Default"), 2));
  m->isCustomRangeActive = false;
  EXPECT_TRUE(m->Affects(SortingLayers::Order("Foreground"), 100));
}

TEST_F(Masks, OnlyLiveVisibleMasksCount) {
  Backdrop();
  SpriteMask* m = Mask("disc", {2, 2});
  SpriteRenderer* inside = Masked("red", {-2, 0, 0}, 2, SpriteMaskInteraction::VisibleInsideMask);
  SpriteRenderer* outside = Masked("green", {2, 0, 0}, 2, SpriteMaskInteraction::VisibleOutsideMask);
  // The mask was made at the origin. Moved here, it covers the middle of the red sprite and stays
  // clear of the green one, which starts at x = 1.
  m->transform().SetPosition({-2, 0, 0});
  Frame();
  EXPECT_TRUE(Near(AtWorld(-2, 0), kRed, 6)) << "the mask follows its object";
  EXPECT_TRUE(Near(AtWorld(2, 0), kGreen, 6)) << "no mask over the outside one";

  m->SetEnabled(false);
  Frame();
  EXPECT_TRUE(Near(AtWorld(-2, 0), kBlue, 6)) << "visible-inside with no mask shows nowhere";
  EXPECT_TRUE(Near(AtWorld(2, 0), kGreen, 6));

  m->SetEnabled(true);
  m->transform().SetPosition({2, 0, 0});
  m->gameObject()->SetLayer(4);
  // Only the mask's object moved to layer 4, so clearing that bit drops the mask while the green
  // sprite is still drawn.
  cam->cullingMask = ~(1u << 4);  // the camera does not see the mask's layer
  Frame();
  EXPECT_TRUE(Near(AtWorld(2, 0), kGreen, 6));
  cam->cullingMask = ~0u;
  Frame();
  EXPECT_TRUE(Near(AtWorld(2, 0), kBlue, 6));
  // This point is 1.2 from the mask's centre at (2, 0), past the radius of 1, yet within the
  // sprite, which reaches 1 each way.
  EXPECT_TRUE(Near(AtWorld(2.85f, 0.85f), kGreen, 6)) << "outside the disc, inside the sprite";

  Destroy(m->gameObject());
  Frame();
  EXPECT_TRUE(Near(AtWorld(2, 0), kGreen, 6));
  (void)inside;
  (void)outside;
}

}  // namespace
