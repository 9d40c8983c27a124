// Authored fields of the fortune wheel and the daily cash-out line.
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Logs.h"
#include "game/ui/DayChecker.h"
#include "game/ui/GameController.h"
#include "game/ui/RippleButton.h"

namespace game {

namespace {

// Takes a category as a whole number from 0 to 8 or as one of the names below, matched exactly: 3
// and "Gold" pass, while 9, 2.0 and "gold" fail. On failure out keeps its value.
bool ReadCategory(const nlohmann::json& j, RewardEnum& out) {
  static const std::pair<const char*, RewardEnum> names[] = {
      {"None", RewardEnum::None}, {"Gold", RewardEnum::Gold},   {"Life", RewardEnum::Life},
      {"Energy", RewardEnum::Energy}, {"Gem1", RewardEnum::Gem1}, {"Gem2", RewardEnum::Gem2},
      {"Gem3", RewardEnum::Gem3}, {"Gem4", RewardEnum::Gem4},   {"Money", RewardEnum::Money}};
  if (j.is_number_integer()) {
    const int v = j.get<int>();
    if (v < 0 || v > 8) return false;
    out = RewardEnum(v);
    return true;
  }
  if (!j.is_string()) return false;
  for (const auto& [name, value] : names)
    if (j.get<std::string>() == name) {
      out = value;
      return true;
    }
  return false;
}

// Fills p from one JSON record, key by key. Keys left out keep the values p came in with, so a
// short record is accepted. The first bad key ends the read with its reason in why; p may then be
// partly filled, so the caller must drop it.
bool ReadPiece(const nlohmann::json& j, PieceFeatures& p, std::string& why) {
  if (!j.is_object()) {
    why = "a piece is not a record";
    return false;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    const nlohmann::json& v = it.value();
    bool ok = true;
    if (key == "rewardCategory")
      ok = ReadCategory(v, p.rewardCategory);
    else if (key == "backgroundColor")
      ok = v.is_string() && engine::Color::FromHex(v.get<std::string>().c_str(), p.backgroundColor);
    else if (key == "backgroundSprite" || key == "rewardIcon" || key == "confetiIcon") {
      ok = v.is_string();
      // The chained conditional picks the member to write, so three keys share one type check and
      // one assignment.
      if (ok)
        (key == "backgroundSprite" ? p.backgroundSprite : key == "rewardIcon" ? p.rewardIcon : p.confetiIcon) =
            v.get<std::string>();
    } else if (key == "rewardAmount" || key == "rewardChance") {
      // A fraction such as 12.5 or a quoted "12" fails here. No range is checked at this point;
      // the finished list goes through GameController::Check.
      ok = v.is_number_integer();
      if (ok) (key == "rewardAmount" ? p.rewardAmount : p.rewardChance) = v.get<int>();
    } else {
      // An unknown key is an error rather than skipped, so a misspelt field name cannot silently
      // leave its default in place.
      why = "unknown piece field \"" + key + "\"";
      return false;
    }
    if (!ok) {
      why = "piece field \"" + key + "\" has a wrong value";
      return false;
    }
  }
  return true;
}

}  // namespace

PT_REGISTER_COMPONENT(GameController, [](auto& f) {
  // The pieces are kept even when the wheel is wrong (the wheel then refuses to spin), and the linter
  // is told.
  f.Custom("PiecesOfWheel", [](GameController& g, const nlohmann::json& j) {
    if (!j.is_array()) return false;
    std::vector<PieceFeatures> pieces;
    for (const auto& e : j) {
      PieceFeatures p;
      std::string why;
      // One unreadable piece rejects the whole list before the assignment below, so g keeps the
      // pieces it had. If the second of three is bad, the first is dropped and the third is never
      // read.
      if (!ReadPiece(e, p, why)) {
        Logs::LogError("[Wheel] " + why);
        return false;
      }
      pieces.push_back(p);
    }
    g.PiecesOfWheel = pieces;
    // The list is already stored by now, so returning false reports what Check found without
    // undoing the assignment.
    return GameController::Check(pieces).empty();
  });
  // The quoted names are the keys of the authored data; renaming a member must leave its string
  // alone.
  f.Field("sectorsAngles", &GameController::sectorsAngles);
  f.Field("wheelParent", &GameController::wheelParent);
  f.Field("piecePrefab", &GameController::piecePrefab);
  f.Field("turnButton", &GameController::turnButton);
  f.Field("controlResultReward", &GameController::controlResultReward);
  f.Field("maxLerpRotationTime", &GameController::maxLerpRotationTime);
  f.Field("turnCost", &GameController::turnCost);
  f.Field("turnCostText", &GameController::turnCostText);
  f.Field("popupPanel", &GameController::popupPanel);
  f.Field("rewardImagePopup", &GameController::rewardImagePopup);
  f.Field("rewardTextPopup", &GameController::rewardTextPopup);
  f.Field("rewardHeader", &GameController::rewardHeader);
  f.Field("rewardImageHeader", &GameController::rewardImageHeader);
  f.Field("rewardTextHeader", &GameController::rewardTextHeader);
  f.Field("confetiEffect", &GameController::confetiEffect);
  f.Field("WheelPanel", &GameController::WheelPanel);
  f.Field("adUnitId", &GameController::adUnitId);
  f.Field("videoIcon", &GameController::videoIcon);
  f.Field("spinLabel", &GameController::spinLabel);
  f.Field("noticeText", &GameController::noticeText);
  f.Field("claimButton", &GameController::claimButton);
  f.Field("closeButton", &GameController::closeButton);
  f.Field("popupCloseButton", &GameController::popupCloseButton);
});

PT_REGISTER_COMPONENT(DayChecker, [](auto& f) {
  f.Field("dayDurationInSeconds", &DayChecker::dayDurationInSeconds);
  f.Field("remainingTimeText", &DayChecker::remainingTimeText);
});

}  // namespace game
