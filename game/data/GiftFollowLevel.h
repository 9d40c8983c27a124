#pragma once
// One level-end gift of the track: its title term, its picture and what it does.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/data/ActionGiftLevel.h"

namespace game {

class GiftFollowLevel {
 public:
  static constexpr const char* kDefaultAnnounce = "NEW SKIN";

  std::string announce = kDefaultAnnounce;        // localization term; its translation in capitals is the title
  std::string sprBorder;                          // picture: an SVG path under assets/ without extension
  std::shared_ptr<const ActionGiftLevel> action;  // shared by the catalogue and the list in use

  const std::string& Announce() const { return announce; }
  const std::string& SprBorder() const { return sprBorder; }
  const ActionGiftLevel* Action() const { return action.get(); }
  // The action's identifier, empty without an action.
  std::string GetID() const { return action ? action->GetID() : std::string(); }

  // A gift whose action cannot be built keeps a null action (logged); throws JsonFields::Error for the
  // gift's own fields.
  void FromJson(const nlohmann::json& in, const std::string& path);
};

}  // namespace game
