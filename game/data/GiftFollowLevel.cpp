/*
 * Reads one gift of the track from JSON, passing its nested action on to ActionGiftLevel.
 */
#include "game/data/GiftFollowLevel.h"

#include "game/data/JsonFields.h"

namespace game {

void GiftFollowLevel::FromJson(const nlohmann::json& in, const std::string& path) {
  JsonFields::RequireObject(in, path);
  JsonFields::Read(in, "announce", announce, path);
  JsonFields::Read(in, "sprBorder", sprBorder, path);
  // Cleared first so that an object read a second time does not keep its old action when the new
  // record has none or a null one.
  action.reset();
  auto it = in.find("action");
  if (it != in.end() && !it->is_null()) action = ActionGiftLevel::FromJson(*it, JsonFields::Join(path, "action"));
}

}  // namespace game
