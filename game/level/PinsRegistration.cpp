// Template names and authored fields of the pins and slider bars.
#include "engine/core/Reflection.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/Bar.h"
#include "game/level/PullBar.h"
#include "game/level/SliderBar.h"
#include "game/level/SubPullBar.h"
#include "game/level/SubSliderBar.h"

namespace game {

using engine::TypeTag;

// Registered without the level object base, so activeRequired and the other base fields are not
// authored here.
PT_REGISTER_COMPONENT(Bar, [](auto& f) {
  f.Field("sprRenderer", &Bar::sprRenderer);
  f.Field("boxCollision", &Bar::boxCollision);
  f.Field("barBlockGas", &Bar::barBlockGas);
  f.Field("forCollision", &Bar::forCollision);
  f.Field("sizeBefore", &Bar::sizeBefore);
});

// Inherits the base fields, so a pin can be marked with activeRequired and report its activation.
// The status strings are the authored spellings and must match the data that uses them.
PT_REGISTER_COMPONENT(PullBar, [](auto& f) {
  f.Inherit(TypeTag<ObjectInGame>{});
  f.Enum("status", &PullBar::status,
         {{"Idle", PullBar::Status::Idle}, {"Move", PullBar::Status::Move}, {"MoveBack", PullBar::Status::MoveBack}});
  f.Field("effectImpact", &PullBar::effectImpact);
  f.Field("colorimpact", &PullBar::colorimpact);
  f.Field("sizeBar", &PullBar::sizeBar);
  f.Field("capsuleCollider", &PullBar::capsuleCollider);
  f.Field("subPullBar", &PullBar::subPullBar);
  f.Field("renderer", &PullBar::renderer);
  f.Field("isThick", &PullBar::isThick);
  f.Field("immuneActive", &PullBar::immuneActive);
});

// Holds a reference back to its PullBar, which names this part in subPullBar; a template that sets
// one should keep the other in step. The field rb2D differs from the base's rb2d by its capital D,
// and the two spellings are not interchangeable.
PT_REGISTER_COMPONENT(SubPullBar, [](auto& f) {
  f.Field("pullBar", &SubPullBar::pullBar);
  f.Field("rb2D", &SubPullBar::rb2D);
});

PT_REGISTER_COMPONENT(SliderBar, [](auto& f) {
  f.Inherit(TypeTag<ObjectInGame>{});
  // One name table serves both status and statusActive, so the two fields accept the same two
  // spellings, "Begin" and "End".
  const std::vector<engine::EnumName> ends = {{"Begin", SliderBar::Status::Begin}, {"End", SliderBar::Status::End}};
  f.Field("isLock", &SliderBar::isLock);
  f.Enum("status", &SliderBar::status, ends);
  f.Field("offset", &SliderBar::offset);
  f.Field("subSliderBar", &SliderBar::subSliderBar);
  f.Field("sprRenderer", &SliderBar::sprRenderer);
  f.Field("capsuleCollider", &SliderBar::capsuleCollider);
  f.Enum("statusActive", &SliderBar::statusActive, ends);
  f.Field("pointMove", &SliderBar::pointMove);
  f.Field("sizeSlider", &SliderBar::sizeSlider);
  f.Field("angleSubBar", &SliderBar::angleSubBar);
  f.Field("speedMove", &SliderBar::speedMove);
  f.Field("timeMove", &SliderBar::timeMove);
  f.Field("isUseSpeed", &SliderBar::isUseSpeed);
  f.Field("anglePerBar", &SliderBar::anglePerBar);
  f.Field("sizeBar", &SliderBar::sizeBar);
  f.Field("barTemplate", &SliderBar::barTemplate);
});

// Linked both ways like the pull bar pair: sliderBar here and subSliderBar on the SliderBar. It
// does not inherit the base fields.
PT_REGISTER_COMPONENT(SubSliderBar, [](auto& f) {
  f.Field("sliderBar", &SubSliderBar::sliderBar);
  f.Field("rb2D", &SubSliderBar::rb2D);
});

}  // namespace game
