/*
 * Converts the player record to and from its stored JSON text. Plain fields are written directly,
 * while hr, pt and rs each fill a nested object through their own ToJson. A key has to be spelled
 * alike in ToJsonText and Parse, or its value is lost on reload.
 */
#include "game/data/PlayerData.h"

#include "game/data/JsonFields.h"

namespace game {

PlayerData PlayerData::FirstStart() {
  PlayerData p;
  // Parse does not start from these values: a stored text without "heart" loads with 0 lives, not
  // 5.
  p.heart = 5;
  p.updateHeartTime = -1;
  p.iq = 50;
  return p;
}

std::string PlayerData::ToJsonText() const {
  JsonFields::Out o = JsonFields::Out::object();
  o["coin"] = coin;
  o["level"] = level;
  o["levelUnlocked"] = levelUnlocked;
  o["heart"] = heart;
  o["updateHeartTime"] = updateHeartTime;
  o["nr"] = nr;
  o["reh"] = reh;
  o["iq"] = iq;
  o["ra"] = ra;
  o["uh"] = uh;
  o["dc"] = dc;
  o["ig"] = ig;
  // Assigned directly, a float would widen to double, and 0.1f would be dumped as
  // 0.10000000149011612.
  o["pg"] = JsonFields::FloatValue(pg);
  JsonFields::Out h = JsonFields::Out::object();
  hr.ToJson(h);
  o["hr"] = std::move(h);
  JsonFields::Out p = JsonFields::Out::object();
  pt.ToJson(p);
  o["pt"] = std::move(p);
  JsonFields::Out r = JsonFields::Out::object();
  rs.ToJson(r);
  o["rs"] = std::move(r);
  // Replacing invalid UTF-8 keeps one bad string in a nested record from making the dump throw.
  return o.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool PlayerData::Parse(std::string_view text, PlayerData& out, std::string* error) {
  try {
    const JsonFields::In in = JsonFields::ParseObject(text);
    PlayerData d;
    const std::string root;
    JsonFields::Read(in, "coin", d.coin, root);
    JsonFields::Read(in, "level", d.level, root);
    JsonFields::Read(in, "levelUnlocked", d.levelUnlocked, root);
    JsonFields::Read(in, "heart", d.heart, root);
    JsonFields::Read(in, "updateHeartTime", d.updateHeartTime, root);
    JsonFields::Read(in, "nr", d.nr, root);
    JsonFields::Read(in, "reh", d.reh, root);
    JsonFields::Read(in, "iq", d.iq, root);
    JsonFields::Read(in, "ra", d.ra, root);
    JsonFields::Read(in, "uh", d.uh, root);
    JsonFields::Read(in, "dc", d.dc, root);
    JsonFields::Read(in, "ig", d.ig, root);
    JsonFields::Read(in, "pg", d.pg, root);
    JsonFields::ReadRecord(in, "hr", d.hr, root);
    JsonFields::ReadRecord(in, "pt", d.pt, root);
    JsonFields::ReadRecord(in, "rs", d.rs, root);
    // The record is built in d and moved out only here, so a failure in a nested record cannot
    // leave the caller with half a player.
    out = std::move(d);
    return true;
  } catch (const std::exception& e) {  // JsonFields::Error, or anything the reader did not foresee
    if (error) *error = e.what();
  }
  return false;
}

}  // namespace game
