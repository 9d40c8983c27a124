// Authored fields of the home's rooms and slots.
#include <nlohmann/json.hpp>

#include "engine/core/Reflection.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/home/DecorationController.h"
#include "game/home/GuestAnimController.h"
#include "game/home/GuestController.h"
#include "game/home/ItemDecorationShower.h"
#include "game/home/PetController.h"
#include "game/home/PetControllerStay.h"
#include "game/home/PetFlyAround.h"
#include "game/home/PetLoader.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/ParticleSystem.h"
#include "game/home/RoomPanel.h"
#include "game/ui/RippleButton.h"
#include "game/home/RoomController.h"
#include "game/home/RoomManager.h"
#include "game/home/ScaleFollowSize.h"

namespace game {

// Here and below, each quoted key is tied to a member by pointer, and the two are independent:
// renaming the member leaves the key as it was, while changing the key means the authored data
// must change with it.
PT_REGISTER_COMPONENT(RoomManager, [](auto& f) {
  f.Field("otherObject", &RoomManager::otherObject);
  f.Field("handPlay", &RoomManager::handPlay);
  f.Field("initposition", &RoomManager::initposition);
  f.Field("initScale", &RoomManager::initScale);
  f.Field("scaleLimit", &RoomManager::scaleLimit);
  f.Field("positionLimit", &RoomManager::positionLimit);
  f.Field("sizeRoom", &RoomManager::sizeRoom);
  f.Field("wheelStep", &RoomManager::wheelStep);
});

// Most members bind directly, but pathCanMove is a nested list with its own point format, so it is
// parsed by hand in the Custom reader.
PT_REGISTER_COMPONENT(RoomController, [](auto& f) {
  f.Field("identity", &RoomController::identity);
  f.Field("bg", &RoomController::bg);
  f.Field("lockAtLevel", &RoomController::lockAtLevel);
  f.Field("lockIcon", &RoomController::lockIcon);
  f.Field("timeAnim", &RoomController::timeAnim);
  f.Field("guests", &RoomController::guests);
  // [[[x, y, z], ...], ...]: one list of room-local points per walking path.
  f.Custom("pathCanMove", [](RoomController& r, const nlohmann::json& j) {
    // Returning false refuses the whole value. The result is gathered in a local list first, so a
    // refusal at any depth leaves the room's existing pathCanMove as it was.
    if (!j.is_array()) return false;
    std::vector<ListPointMove> paths;
    for (const auto& path : j) {
      // An empty inner list is accepted and becomes a path without points, which keeps the
      // position of the later paths in the list. GuestController copes with such a path by idling
      // where it stands.
      if (!path.is_array()) return false;
      ListPointMove p;
      for (const auto& pt : path) {
        // x and y are required numbers and z is optional: [1, 2] gives (1, 2, 0), and so does [1,
        // 2, null]. A single bad point, such as [1] or ["a", 2], rejects every path and not just
        // its own. Elements after the third are ignored.
        if (!pt.is_array() || pt.size() < 2 || !pt[0].is_number() || !pt[1].is_number()) return false;
        p.Position.push_back({pt[0].get<float>(), pt[1].get<float>(), pt.size() > 2 && pt[2].is_number() ? pt[2].get<float>() : 0.0f});
      }
      paths.push_back(std::move(p));
    }
    // Reached only when every point was read, and it replaces the old list instead of adding to
    // it, so an empty outer array clears the paths.
    r.pathCanMove = std::move(paths);
    return true;
  });
});

// Both are optional, since Awake looks for them among the children when they are unset. The path
// and skin have no key because they arrive at run time through SetPath and SetSkin.
PT_REGISTER_COMPONENT(GuestController, [](auto& f) {
  f.Field("anim", &GuestController::anim);
  f.Field("main", &GuestController::main);
});

// The portrait and run frames are left out because SetSkin overwrites them from the skin.
PT_REGISTER_COMPONENT(GuestAnimController, [](auto& f) { f.Field("renderer", &GuestAnimController::renderer); });

PT_REGISTER_COMPONENT(DecorationController, [](auto& f) {
  f.Field("par", &DecorationController::par);
  f.Field("canBuy", &DecorationController::canBuy);
  f.Field("def", &DecorationController::def);
  f.Field("lockEy", &DecorationController::lockEy);
  f.Field("txtBuy", &DecorationController::txtBuy);
  f.Field("txtCondition", &DecorationController::txtCondition);
  f.Field("renderer", &DecorationController::renderer);
  f.Field("identityDecoration", &DecorationController::identityDecoration);
  f.Field("btnBuy", &DecorationController::btnBuy);
  f.Field("newTag", &DecorationController::newTag);
});

// Inherit is given the base HeroPanel through an empty tag that carries only the type, so no panel
// is built for it. Only the members named through RoomPanel itself are listed here.
PT_REGISTER_COMPONENT(RoomPanel, [](auto& f) {
  f.Inherit(engine::TypeTag<HeroPanel>{});
  f.Field("bottom", &RoomPanel::bottom);
  f.Field("items", &RoomPanel::items);
  f.Field("back", &RoomPanel::back);
  f.Field("cancelAim", &RoomPanel::cancelAim);
  f.Field("hand", &RoomPanel::hand);
  f.Field("time", &RoomPanel::time);
});

// canUse is the name of the highlighted background; left empty, a highlighted cell keeps its plain
// one. The plain sprite has no key, as Awake copies it from bg, and the room, slot and skin ids
// come from Setting.
PT_REGISTER_COMPONENT(ItemDecorationShower, [](auto& f) {
  f.Field("canUse", &ItemDecorationShower::canUse);
  f.Field("icon", &ItemDecorationShower::icon);
  f.Field("bg", &ItemDecorationShower::bg);
  f.Field("btnPreview", &ItemDecorationShower::btnPreview);
  f.Field("txtCoin", &ItemDecorationShower::txtCoin);
  f.Field("btnCoin", &ItemDecorationShower::btnCoin);
  f.Field("btnVideo", &ItemDecorationShower::btnVideo);
  f.Field("txtVideo", &ItemDecorationShower::txtVideo);
  f.Field("orText", &ItemDecorationShower::orText);
});

PT_REGISTER_COMPONENT(PetLoader, [](auto& f) {
  f.Field("skeletonA", &PetLoader::skeletonA);
  f.Field("skeletonG", &PetLoader::skeletonG);
  f.Field("mesh", &PetLoader::mesh);
  f.Field("cry", &PetLoader::cry);
  f.Field("cryImg", &PetLoader::cryImg);
  f.Field("timeCry", &PetLoader::timeCry);
  f.Field("particle", &PetLoader::particle);
  f.Field("timeIdle", &PetLoader::timeIdle);
  f.Field("timeTranslate", &PetLoader::timeTranslate);
  f.Field("isShop", &PetLoader::isShop);
  f.Field("desShop", &PetLoader::desShop);
  f.Field("interfaceView", &PetLoader::interfaceView);
  f.Field("normalPos", &PetLoader::normalPos);
  f.Field("fairyPosG", &PetLoader::fairyPosG);
  f.Field("fairyPosGShop", &PetLoader::fairyPosGShop);
  f.Field("cycle", &PetLoader::cycle);
});

// Without authored values the pet rests 5 s on a perch and flies at speed 3. The animation names
// are absent because each new level takes them from the selected pet, and the layer masks because
// Awake works them out.
PT_REGISTER_COMPONENT(PetController, [](auto& f) {
  f.Field("skeleton", &PetController::skeleton);
  f.Field("timeWait", &PetController::timeWait);
  f.Field("speedFly", &PetController::speedFly);
});

PT_REGISTER_COMPONENT(PetControllerStay, [](auto& f) {
  f.Field("skeleton", &PetControllerStay::skeleton);
  f.Field("mesh", &PetControllerStay::mesh);
});

PT_REGISTER_COMPONENT(PetFlyAround, [](auto& f) {
  f.Field("posLeft", &PetFlyAround::posLeft);
  f.Field("posRight", &PetFlyAround::posRight);
  f.Field("animMove", &PetFlyAround::animMove);
  f.Field("anim", &PetFlyAround::anim);
  f.Field("running", &PetFlyAround::running);
});

PT_REGISTER_COMPONENT(ScaleFollowSize, [](auto& f) { f.Field("ratio", &ScaleFollowSize::ratio); });

}  // namespace game
