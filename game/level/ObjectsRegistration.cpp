// Template names and authored fields of the level object base, ropes, walls and hints.
#include "engine/core/Reflection.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/level/AlwaysFaceUp.h"
#include "game/level/BarbellRope.h"
#include "game/level/ChestRope.h"
#include "game/level/DecorationInGame.h"
#include "game/level/HandTutorial.h"
#include "game/level/Mask.h"
#include "game/level/MineRope.h"
#include "game/level/ObjectInGame.h"
#include "game/level/ObjectInGameRope.h"
#include "game/level/RockRope.h"
#include "game/level/Rope.h"
#include "game/level/SpikeBallRope.h"
#include "game/level/TutorialText.h"
#include "game/level/Wall.h"
#include "game/level/WoodRope.h"

namespace game {

using engine::TypeTag;

// These three fields are shared by the kinds below that inherit from this type. The registered
// name matters as well: FindOnLevel compares it with the "type" text of a template's components.
PT_REGISTER_COMPONENT(ObjectInGame, [](auto& f) {
  f.Field("rb2d", &ObjectInGame::rb2d);
  f.Field("PointDrag", &ObjectInGame::PointDrag);
  f.Field("activeRequired", &ObjectInGame::activeRequired);
});

// Adds no fields of its own; Inherit brings in rb2d, PointDrag and activeRequired from the base.
PT_REGISTER_COMPONENT(Mask, [](auto& f) { f.Inherit(TypeTag<ObjectInGame>{}); });
PT_REGISTER_COMPONENT(HandTutorial, [](auto& f) { f.Inherit(TypeTag<ObjectInGame>{}); });
// Registered by name alone, with no authored fields.
PT_REGISTER_COMPONENT(AlwaysFaceUp);

PT_REGISTER_COMPONENT(Wall, [](auto& f) {
  f.Inherit(TypeTag<ObjectInGame>{});
  f.Field("renderer", &Wall::renderer);
  f.Field("box", &Wall::box);
  f.Field("scale", &Wall::scale);
});

PT_REGISTER_COMPONENT(DecorationInGame, [](auto& f) {
  f.Inherit(TypeTag<ObjectInGame>{});
  f.Field("renderer", &DecorationInGame::renderer);
});

PT_REGISTER_COMPONENT(TutorialText, [](auto& f) {
  f.Inherit(TypeTag<ObjectInGame>{});
  f.Field("txt", &TutorialText::txt);
  f.Field("characterSize", &TutorialText::characterSize);
  f.Field("fontSize", &TutorialText::fontSize);
});

// Has no Inherit line, so the base fields of level objects are not authored on a rope.
PT_REGISTER_COMPONENT(Rope, [](auto& f) {
  f.Field("lineRenderer", &Rope::lineRenderer);
  f.Field("distanceJoint2D", &Rope::distanceJoint2D);
});

// If a template fills either of these two fields, Start finds the references set and does not call
// GetRef. LoadData rebuilds both in any case.
PT_REGISTER_COMPONENT(ObjectInGameRope, [](auto& f) {
  f.Inherit(TypeTag<ObjectInGame>{});
  f.Field("objectArchon", &ObjectInGameRope::objectArchon);
  f.Field("ropes", &ObjectInGameRope::ropes);
});
// The six rope variants add no fields. Each inherits from ObjectInGameRope, which in turn inherits
// from ObjectInGame, so both sets of fields can be authored on them. They keep separate names so
// that templates and FindOnLevel can tell them apart.
PT_REGISTER_COMPONENT(BarbellRope, [](auto& f) { f.Inherit(TypeTag<ObjectInGameRope>{}); });
PT_REGISTER_COMPONENT(ChestRope, [](auto& f) { f.Inherit(TypeTag<ObjectInGameRope>{}); });
PT_REGISTER_COMPONENT(MineRope, [](auto& f) { f.Inherit(TypeTag<ObjectInGameRope>{}); });
PT_REGISTER_COMPONENT(RockRope, [](auto& f) { f.Inherit(TypeTag<ObjectInGameRope>{}); });
PT_REGISTER_COMPONENT(SpikeBallRope, [](auto& f) { f.Inherit(TypeTag<ObjectInGameRope>{}); });
PT_REGISTER_COMPONENT(WoodRope, [](auto& f) { f.Inherit(TypeTag<ObjectInGameRope>{}); });

}  // namespace game
