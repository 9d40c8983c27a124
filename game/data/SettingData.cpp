/*
 * Turns the sound, music and vibration switches into compact JSON text and back.
 */
#include "game/data/SettingData.h"

#include "game/data/JsonFields.h"

namespace game {

SettingData SettingData::FirstStart() {
  SettingData s;
  s.sound = s.music = s.vibrate = true;
  return s;
}

std::string SettingData::ToJsonText() const {
  JsonFields::Out o = JsonFields::Out::object();
  o["sound"] = sound;
  o["music"] = music;
  o["vibrate"] = vibrate;
  return o.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool SettingData::Parse(std::string_view text, SettingData& out, std::string* error) {
  try {
    const JsonFields::In in = JsonFields::ParseObject(text);
    // Filled apart and copied to out only after all three reads have succeeded, so a field of the
    // wrong type leaves the caller's record as it was, with false returned.
    SettingData d;
    JsonFields::Read(in, "sound", d.sound, "");
    JsonFields::Read(in, "music", d.music, "");
    JsonFields::Read(in, "vibrate", d.vibrate, "");
    out = d;
    return true;
  } catch (const std::exception& e) {  // JsonFields::Error, or anything the reader did not foresee
    if (error) *error = e.what();
  }
  return false;
}

}  // namespace game
