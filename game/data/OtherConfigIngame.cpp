/*
 * Turns the in-game configuration record into JSON text and back. ToJsonText and Parse spell the
 * same short keys, so a field added to one has to be added to the other or its value is lost on
 * reload. Parse starts from the class defaults, not from FirstStart.
 */
#include "game/data/OtherConfigIngame.h"

#include "game/data/JsonFields.h"

namespace game {

OtherConfigIngame OtherConfigIngame::FirstStart() {
  OtherConfigIngame c;
  c.lts = 11;
  return c;
}

std::string OtherConfigIngame::ToJsonText() const {
  JsonFields::Out o = JsonFields::Out::object();
  o["lts"] = lts;
  o["thi"] = thi;
  o["ldpg"] = ldpg;
  o["lgs"] = lgs;
  o["tpd"] = tpd;
  o["st"] = st;
  o["wrt"] = wrt;
  o["gdg"] = gdg;
  o["gsi"] = gsi;
  o["ltspa"] = ltspa;
  o["scen"] = scen;
  // The replace handler writes invalid UTF-8 in gsi or scen as U+FFFD; the library's default
  // strict handler would throw instead.
  return o.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool OtherConfigIngame::Parse(std::string_view text, OtherConfigIngame& out, std::string* error) {
  try {
    const JsonFields::In in = JsonFields::ParseObject(text);
    OtherConfigIngame d;
    const std::string root;
    JsonFields::Read(in, "lts", d.lts, root);
    JsonFields::Read(in, "thi", d.thi, root);
    JsonFields::Read(in, "ldpg", d.ldpg, root);
    JsonFields::Read(in, "lgs", d.lgs, root);
    JsonFields::Read(in, "tpd", d.tpd, root);
    JsonFields::Read(in, "st", d.st, root);
    JsonFields::Read(in, "wrt", d.wrt, root);
    JsonFields::Read(in, "gdg", d.gdg, root);
    JsonFields::Read(in, "gsi", d.gsi, root);
    JsonFields::Read(in, "ltspa", d.ltspa, root);
    JsonFields::Read(in, "scen", d.scen, root);
    // Reached only once the reads have all succeeded, so a throw leaves the caller's record as it
    // was.
    out = std::move(d);
    return true;
  } catch (const std::exception& e) {  // JsonFields::Error, or anything the reader did not foresee
    if (error) *error = e.what();
  }
  return false;
}

}  // namespace game
