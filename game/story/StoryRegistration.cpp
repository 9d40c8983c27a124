// Template names and authored fields of the opening story.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/render/TextMesh.h"
#include "game/story/BossAnimStory.h"
#include "game/story/HeroAnimStory.h"
#include "game/story/PrincessAnimStory.h"
#include "game/story/StoryBase.h"
#include "game/story/StoryPlace.h"
#include "game/story/StoryUI.h"

namespace game {

using engine::TypeTag;

// Adds no fields of its own; what a record can set comes from ObjectInGame.
PT_REGISTER_COMPONENT(StoryPlace, [](auto& f) { f.Inherit(TypeTag<ObjectInGame>{}); });

// Only the two template names are authored. The spawned handles are filled while the story runs,
// so they are not listed here.
PT_REGISTER_COMPONENT(StoryBase, [](auto& f) {
  f.Field("Boss", &StoryBase::Boss);
  f.Field("princess", &StoryBase::princess);
});

// The quoted names are how authored data refers to the members, so renaming one here means
// changing that data as well.
PT_REGISTER_COMPONENT(HeroAnimStory, [](auto& f) {
  f.Field("anim", &HeroAnimStory::anim);
  f.Field("baseHero", &HeroAnimStory::baseHero);
  f.Field("smoke", &HeroAnimStory::smoke);
  f.Field("animDie", &HeroAnimStory::animDie);
  f.Field("animLookup", &HeroAnimStory::animLookup);
  f.Field("animAngry", &HeroAnimStory::animAngry);
  f.Field("animIdle", &HeroAnimStory::animIdle);
});

// The drawing order is not a field here, because Awake reads it from the skeleton.
PT_REGISTER_COMPONENT(PrincessAnimStory, [](auto& f) {
  f.Field("anim", &PrincessAnimStory::anim);
  f.Field("animIdle", &PrincessAnimStory::animIdle);
  f.Field("animWin", &PrincessAnimStory::animWin);
  f.Field("animWatch", &PrincessAnimStory::animWatch);
  f.Field("animCatched", &PrincessAnimStory::animCatched);
  f.Field("smoke", &PrincessAnimStory::smoke);
});

// The link to the hero is absent because StoryBase sets it when it spawns the boss. The event name
// must match the one in the attack clip, or the strike does not happen.
PT_REGISTER_COMPONENT(BossAnimStory, [](auto& f) {
  f.Field("anim", &BossAnimStory::anim);
  f.Field("bubble", &BossAnimStory::bubble);
  f.Field("text", &BossAnimStory::text);
  f.Field("catchParticle", &BossAnimStory::catchParticle);
  f.Field("animMove", &BossAnimStory::animMove);
  f.Field("animAttack", &BossAnimStory::animAttack);
  f.Field("animGetPrincess", &BossAnimStory::animGetPrincess);
  f.Field("eventAttack", &BossAnimStory::eventAttack);
});

// The panel and the hidden buttons are found at run time, which leaves the frame as the only
// authored reference.
PT_REGISTER_COMPONENT(StoryUI, [](auto& f) { f.Field("rawImg", &StoryUI::rawImg); });

}  // namespace game
