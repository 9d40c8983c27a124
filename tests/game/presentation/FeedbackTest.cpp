// The level's feedback: what a kill, a pull, a blocked pin, a cut and a win put on screen and play, that
// all of it goes away again, and that none of it changes how a level plays out.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/characters/enemies/GolbinBase.h"
#include "game/characters/enemies/GolbinarcherBullet.h"
#include "game/characters/hero/HeroBase.h"
#include "game/presentation/CameraShake.h"
#include "game/treasure/WeaponSpin.h"
#include "FeedbackFixture.h"
#include "LevelRecords.h"
#include "tests/game/level/PinFixture.h"
#include "tests/game/play/PlayFixture.h"

namespace feedback_test {
namespace {

using engine::Vec2;
using game::FeedbackFx;

// The peak starts at 0, so an object with no sprite renderers under it reads as 0. A result of
// exactly 0 means that no renderer found holds a positive flash, which is what the kill test asks
// for once an effect is over.
float MaxFlash(engine::GameObject* go) {
  float m = 0;
  for (engine::SpriteRenderer* r : go->GetComponentsInChildren<engine::SpriteRenderer>(true)) m = std::max(m, r->flash);
  return m;
}

// ---- a kill ----

class KillFeedback : public play_test::PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    FeedbackFx::enabled = true;
    // The hero stays put (arq 0): the goblins die only when the test says.
    ASSERT_TRUE(Load("Enemy", {Standing("Hero", -2.2f), Standing("Golbin", 0.2f), Standing("Golbin", 1.8f)}, 2));
    h.Frames(2);
  }
  // One test switches the effects off halfway. The switch is static, so it would carry over into
  // whatever test runs next in the same process. Putting it back here also covers a test that an
  // ASSERT ended early.
  void TearDown() override {
    FeedbackFx::enabled = true;
    PlayFixture::TearDown();
  }
};

// Two goblins die in the same level, the first with the effects on and the second with them off,
// so the same camera, pool and sound manager serve both halves.
TEST_F(KillFeedback, ADeathFlashesTheVictimBurstsStarsShakesThePictureAndPlaysItsSound) {
  game::GolbinBase* victim = Find<game::GolbinBase>(0);
  ASSERT_TRUE(victim);
  engine::Camera* cam = engine::Camera::main();
  ASSERT_TRUE(cam);
  const engine::Vec3 camAt = cam->transform().position();
  const engine::Vec3 aimed = cam->ScreenToWorldPoint({270, 480});
  // Sounds are compared with a count taken before the death, because the level may already have
  // some playing.
  const int soundsBefore = LayeredSounds();

  victim->Die();
  h.Frames(2);
  EXPECT_GT(MaxFlash(victim->gameObject()), 0.5f) << "the victim shows white at once";
  auto stars = EffectsOut(h.root(), FeedbackFx::kKillStars);
  ASSERT_EQ(stars.size(), 1u);
  EXPECT_GT(stars[0]->transform().position().y, victim->transform().position().y) << "over the victim";
  EXPECT_GT(LayeredSounds(), soundsBefore);

  // The picture shakes, but the camera (and with it where a touch lands) stays where it was.
  auto* shake = cam->GetComponent<game::CameraShake>();
  ASSERT_TRUE(shake);
  EXPECT_TRUE(shake->IsShaking());
  float biggest = 0;
  // The largest of six offsets is kept, so one frame with a small offset does not decide the
  // result. Each pass checks before it steps: the first looks at the frames already run after the
  // death.
  for (int i = 0; i < 6; ++i) {
    biggest = std::max(biggest, cam->renderOffset.Length());
    EXPECT_EQ(cam->transform().position(), camAt);
    EXPECT_EQ(cam->ScreenToWorldPoint({270, 480}), aimed);
    h.Frames(1);
  }
  EXPECT_GT(biggest, 0.0f);
  // The limit applies to the length of the offset over both axes together, so it leaves a quarter
  // above the set strength.
  EXPECT_LE(biggest, FeedbackFx::kShakeStrength * 1.25f) << "a small shake";

  // All of it is over within a second and a half: no white left, picture at rest, stars back in the pool.
  h.Seconds(1.5);
  // Exact zeros are wanted here and for the offset: an effect has to end, not merely fade to
  // something small.
  EXPECT_EQ(MaxFlash(victim->gameObject()), 0.0f);
  EXPECT_EQ(cam->renderOffset, (Vec2{0, 0}));
  EXPECT_TRUE(EffectsOut(h.root(), FeedbackFx::kKillStars).empty());
  // Not being in use could also mean the stars were destroyed. A free instance in the pool shows
  // that they were handed back.
  EXPECT_GE(engine::Pool::FreeCount(FeedbackFx::kKillStars), 1u);

  // The same death with the effects switched off shows and plays nothing.
  FeedbackFx::enabled = false;
  const int quiet = LayeredSounds();
  game::GolbinBase* second = Find<game::GolbinBase>(1);
  ASSERT_TRUE(second);
  second->Die();
  // This is one frame more than the first death needed to show its flash, stars and sound, so
  // finding nothing means nothing was started, not that it is late.
  h.Frames(3);
  EXPECT_EQ(MaxFlash(second->gameObject()), 0.0f);
  EXPECT_TRUE(EffectsOut(h.root(), FeedbackFx::kKillStars).empty());
  EXPECT_FALSE(shake->IsShaking());
  EXPECT_EQ(LayeredSounds(), quiet);
}

// The curve is a function of strength, length and time alone, so it is checked without a level or
// any frames.
TEST(CameraShakeCurve, StaysWithinItsStrengthDiesOutAndEndsAtRest) {
  const float strength = 0.1f, seconds = 0.3f;
  float early = 0, late = 0;
  // Steps of 5 ms cover the whole shake. Samples from the first third feed `early` and the rest
  // feed `late`: with a length of 0.3, time 0.05 counts as early and 0.2 as late. With strength
  // 0.1 no sample may be longer than 0.123.
  for (float t = 0; t < seconds; t += 0.005f) {
    const float d = game::CameraShake::OffsetAt(strength, seconds, t).Length();
    EXPECT_LE(d, strength * 1.23f) << t;
    (t < seconds / 3 ? early : late) = std::max(t < seconds / 3 ? early : late, d);
  }
  EXPECT_GT(early, late) << "it decays";
  // The end itself, a time after it and a time before the start (0.3, 1.3 and -0.1) are all at
  // rest. The end is therefore outside the shake, and the last frame leaves no offset behind.
  for (float t : {seconds, seconds + 1, -0.1f})
    EXPECT_EQ(game::CameraShake::OffsetAt(strength, seconds, t), (Vec2{0, 0})) << t;
  // With no length, time 0 is both the start and the end, and the end wins.
  EXPECT_EQ(game::CameraShake::OffsetAt(strength, 0, 0), (Vec2{0, 0}));
}

// ---- pins ----

class PinFeedback : public pins_test::PinLevel {
 protected:
  void SetUp() override {
    PinLevel::SetUp();
    FeedbackFx::enabled = true;
  }
};

TEST_F(PinFeedback, APullLeavesSpeedLinesPopsTheKnobAndPlaysItsSound) {
  pins_test::PinSpec spec;
  Load(pins_test::Level(1, {pins_test::Pin(spec)}));
  game::PullBar* pin = PinAt(0);
  ASSERT_TRUE(pin && pin->subPullBar);
  engine::Transform& knob = pin->subPullBar->transform();
  // The knob's own scale before the pull is the reference, so the test does not depend on the size
  // the knob is drawn at.
  const engine::Vec3 knobRest = knob.localScale();
  const int soundsBefore = LayeredSounds();

  Gesture(spec.pos + Vec2{1, 0}, {0, 0});
  h.Frames(2);
  // Without a completed pull the checks below would say nothing about the effects, so the test
  // stops here.
  ASSERT_TRUE(pin->HasPulled());
  // The search starts at the pin, not at the level root, so lines spawned elsewhere in the level
  // would not be counted. The knob's pop is looked for from the root, which leaves its parent
  // open.
  EXPECT_EQ(EffectsOut(pin->gameObject(), FeedbackFx::kPinWhoosh).size(), 1u) << "the lines ride on the pin";
  EXPECT_EQ(EffectsOut(h.root(), FeedbackFx::kKnobPop).size(), 1u);
  EXPECT_GT(LayeredSounds(), soundsBefore);
  float swell = 0;
  // The pop grows and shrinks again, so the peak over ten frames is kept. Reading one chosen frame
  // would tie the test to the exact timing of the curve.
  for (int i = 0; i < 10; ++i) {
    swell = std::max(swell, knob.localScale().x - knobRest.x);
    h.Frames(1);
  }
  EXPECT_GT(swell, 0.05f) << "the knob pops";

  h.Seconds(0.3);
  // The scale must return to exactly what it was. This is checked first because the knob settles
  // sooner than the pooled effects are required to be gone.
  EXPECT_EQ(knob.localScale(), knobRest);
  h.Seconds(1.0);
  EXPECT_TRUE(EffectsOut(h.root(), FeedbackFx::kPinWhoosh).empty());
  EXPECT_TRUE(EffectsOut(h.root(), FeedbackFx::kKnobPop).empty());
}

TEST_F(PinFeedback, ABlockedPinWobblesRaisesDustAndComesBackToRest) {
  pins_test::PinSpec blocked;
  pins_test::PinSpec crossing;
  crossing.pos = {-1, 2};
  crossing.rotZ = 270;
  Load(pins_test::Level(2, {pins_test::Pin(blocked), pins_test::Pin(crossing)}));
  game::PullBar* pin = PinAt(0);
  engine::Transform& pic = pin->renderer->transform();
  // The wobble is measured on the picture's transform, not on the pin's own.
  const engine::Vec3 rest = pic.localEulerAngles();

  Gesture(blocked.pos + Vec2{1, 0}, {0, 0});
  // The picture meets the crossing pin after its slide; then dust and a wobble.
  bool dusted = false, wobbled = false;
  // Dust and wobble need not show on the same frame, and both pass. Each flag therefore stays set
  // once its effect has been seen.
  for (int i = 0; i < 50; ++i) {
    h.Frames(1);
    dusted = dusted || !EffectsOut(h.root(), FeedbackFx::kDustPuff).empty();
    wobbled = wobbled || std::fabs(pic.localEulerAngles().z - rest.z) > 0.5f;
  }
  EXPECT_TRUE(dusted);
  EXPECT_TRUE(wobbled);
  h.Seconds(1.5);
  EXPECT_NEAR(pic.localEulerAngles().z, rest.z, 1e-3);
  EXPECT_TRUE(EffectsOut(h.root(), FeedbackFx::kDustPuff).empty());
  // For all the movement of its picture, a blocked pin must not count as pulled out.
  EXPECT_FALSE(pin->WasOut);
}

// ---- a cut rope, a falling sword ----

class LevelFeedback : public FeedbackSwitch {
 protected:
  void SetUp() override {
    FeedbackSwitch::SetUp();
    ASSERT_TRUE(h.ok()) << h.error();
  }
  pttest::LevelHarness h;
};

TEST_F(LevelFeedback, ACutRopeSnapsWithItsEndsSpringingApartAndFading) {
  ASSERT_TRUE(h.LoadRecord(kChestOnARope));  // hung straight down from (1.5, 1.83)
  h.Seconds(1);
  const int soundsBefore = LayeredSounds();
  // The swipe runs at height 0.8 from x 1 to x 2, so it crosses the rope at x 1.5. That is the
  // place where the snap is expected.
  h.Swipe({1.0f, 0.8f}, {2.0f, 0.8f});
  h.Frames(1);
  auto snaps = EffectsOut(h.root(), FeedbackFx::kRopeSnap);
  ASSERT_EQ(snaps.size(), 1u);
  EXPECT_NEAR(snaps[0]->transform().position().x, 1.5f, 0.05f) << "at the cut";
  EXPECT_GT(LayeredSounds(), soundsBefore);
  engine::Transform* up = snaps[0]->transform().Find("EndAnchor");
  engine::Transform* down = snaps[0]->transform().Find("EndHung");
  ASSERT_TRUE(up && down);
  // Halfway through the recoil both ends must have moved. The next wait brings the total to one
  // and a half recoils, so the fade has half a recoil to spare when the alpha is read.
  h.Seconds(FeedbackFx::kRecoilSeconds * 0.5f);
  EXPECT_GT(up->localPosition().y, 0.1f) << "the anchor's end springs up";
  EXPECT_LT(down->localPosition().y, -0.1f) << "the chest's end springs down";
  h.Seconds(FeedbackFx::kRecoilSeconds);
  EXPECT_EQ(up->gameObject()->GetComponent<engine::SpriteRenderer>()->color.a, 0.0f) << "faded out";
  h.Seconds(1);
  EXPECT_TRUE(EffectsOut(h.root(), FeedbackFx::kRopeSnap).empty());
}

TEST_F(LevelFeedback, AFallingSwordTurnsAndLandsFlatWithASquash) {
  ASSERT_TRUE(h.LoadRecord(kSwordOverGoblin));
  game::WeaponSpin* spin = h.Find<game::WeaponSpin>();
  ASSERT_TRUE(spin && spin->picture && spin->body);
  engine::Transform& pic = spin->picture->transform();
  h.Seconds(1);
  h.Tap({1.4f, -1.47f});
  bool fell = false, turned = false, squashed = false;
  // Falling, turning and squashing happen at different moments of the drop, so each is remembered
  // over ninety frames. A turn counts in either direction.
  for (int i = 0; i < 90; ++i) {
    h.Frames(1);
    fell = fell || spin->falling();
    turned = turned || std::fabs(spin->angle()) > 45;
    squashed = squashed || pic.localScale().y < 0.95f;
  }
  EXPECT_TRUE(fell);
  EXPECT_TRUE(turned) << "it turns on its way down";
  EXPECT_TRUE(squashed);
  h.Seconds(1);
  // A picture that made full turns is flat again at any multiple of 360. An angle of 720.3 reduces
  // to 0.3 and one of -359.8 to 359.8, and both pass, while 180 would leave the sword upside down
  // and fails.
  const float z = std::fmod(std::fabs(pic.localEulerAngles().z), 360.0f);
  EXPECT_TRUE(z < 0.5f || z > 359.5f) << "it comes to rest flat, as drawn: " << z;
  EXPECT_NEAR(pic.localScale().x, 1, 1e-4);
  EXPECT_NEAR(pic.localScale().y, 1, 1e-4);
}

// ---- a win, a loss ----

TEST_F(KillFeedback, AWonLevelThrowsConfettiInTheLevel) {
  // Index 1 must still mean the second goblin after the first has died, so a dead goblin has to
  // remain findable.
  for (size_t i = 0; i < 2; ++i) Find<game::GolbinBase>(i)->Die();
  ASSERT_EQ(PlayOut(3), std::optional<bool>(true));
  h.Frames(2);
  EXPECT_EQ(EffectsOut(h.root(), FeedbackFx::kConfetti).size(), 1u);
}

TEST_F(KillFeedback, ALostLevelThrowsNone) {
  Find<game::HeroBase>()->Die();
  // Comparing with an optional holding false keeps an undecided level from passing as a loss,
  // since an empty optional does not equal it.
  ASSERT_EQ(PlayOut(3), std::optional<bool>(false));
  h.Frames(2);
  EXPECT_TRUE(EffectsOut(h.root(), FeedbackFx::kConfetti).empty());
}

}  // namespace
}  // namespace feedback_test

namespace feedback_test {
namespace {

// An arrow reads in flight: drawn most of a character's height long, its point at the front of what
// hits, whichever way it flies.
TEST_F(LevelFeedback, ArrowsAreLongEnoughToReadAndStrikeWithTheirPoint) {
  // Both directions go through the same checks. The arrow is recycled at the end of each pass, so
  // the second may get the same instance back and must be turned by `Initialized`.
  for (float dir : {1.0f, -1.0f}) {
    SCOPED_TRACE(dir);
    engine::GameObject* go = engine::Pool::Spawn("ObjectIngame/GolbinarcherBullet", engine::Vec3{0, 2, 0}, {}, nullptr);
    ASSERT_TRUE(go);
    auto* bullet = go->GetComponent<game::GolbinarcherBullet>();
    auto* art = go->GetComponentInChildren<engine::SpriteRenderer>();
    auto* box = go->GetComponent<engine::BoxCollider2D>();
    ASSERT_TRUE(bullet && art && box);
    bullet->Initialized({dir, 0});
    const engine::Vec2 s = art->LocalSize();
    EXPECT_GE(s.x, 0.6f) << "beside a 0.9 tall character";
    EXPECT_GE(s.x / s.y, 3.5f) << "an arrow, not a blob";
    // The point lies (1 - pivot) widths from the pivot: with a pivot of 0.5 and a width of 0.6
    // that is 0.3. The collider's front is its offset plus half its size. Both go through their
    // transforms, so turning or mirroring the arrow is taken into account.
    const engine::Vec3 point = art->transform().TransformPoint({(1 - art->pivot.x) * s.x, 0, 0});
    const engine::Vec3 front = go->transform().TransformPoint({box->offset().x + box->size().x / 2, 0, 0});
    EXPECT_NEAR(point.x, front.x, 0.02f);
    // Multiplying by the direction makes one check do for both: flying left, a point at -0.3 gives
    // 0.3, which is positive.
    EXPECT_GT((point.x - go->transform().position().x) * dir, 0) << "the point leads";
    engine::Pool::Recycle(go);
  }
}

}  // namespace
}  // namespace feedback_test
