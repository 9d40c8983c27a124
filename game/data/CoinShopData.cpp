/*
 * Loads the coin-shop catalogue from JSON into typed offers. Load fetches the document, Parse
 * fills a catalogue from it, and Check then tests the content of what was kept. Structural errors
 * reject the whole catalogue, a bad list entry is dropped, and unknown fields or failed checks are
 * only logged. Notes about unknown fields are gathered in one vector passed down from Load, which
 * prints them with the asset path once parsing has succeeded.
 */
#include "game/data/CoinShopData.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/resources/Resources.h"
#include "game/core/Logs.h"
#include "game/data/BasicInfo.h"
#include "game/data/JsonFields.h"

namespace game {

namespace {

constexpr std::string_view kOfferKeys[] = {"name", "description", "sprite", "value", "typeCoinFly", "isVideo"};
constexpr std::string_view kShopKeys[] = {"layerOne", "data"};

// Accepts a name or its number; missing or null keeps the value `out` already has.
void ReadTypeCoinFly(const nlohmann::json& in, TypeCoinFly& out, const std::string& path) {
  auto it = in.find("typeCoinFly");
  if (it == in.end() || it->is_null()) return;
  const std::string at = JsonFields::Join(path, "typeCoinFly");
  // The position in this list becomes the enum value, so the order must match TypeCoinFly: "High"
  // is at position 2 and gives the same result as the number 2.
  static constexpr std::string_view kNames[] = {"Small", "Medium", "High", "MegaSuperUltraBig", "Nah"};
  if (it->is_string()) {
    auto found = std::find(std::begin(kNames), std::end(kNames), it->get_ref<const std::string&>());
    if (found == std::end(kNames)) throw JsonFields::Error(at + " is not a coin-fly size");
    out = static_cast<TypeCoinFly>(found - std::begin(kNames));
    return;
  }
  // Starts outside the valid range, so a value left unset is rejected below instead of passing as
  // 0.
  int v = -1;
  JsonFields::Read(in, "typeCoinFly", v, path);
  if (v < 0 || v >= static_cast<int>(std::size(kNames))) throw JsonFields::Error(at + " is not a coin-fly size (0 to 4)");
  out = static_cast<TypeCoinFly>(v);
}

// Collects misspelt or unsupported keys without rejecting them. Keys that start with an underscore
// are let through, so "_note" is silent while "sprte" is noted. With null `notes` nothing is
// collected.
template <size_t N>
void NoteUnknown(const nlohmann::json& in, const std::string_view (&keys)[N], const std::string& path, const char* what,
                 std::vector<std::string>* notes) {
  if (!notes) return;
  for (auto it = in.begin(); it != in.end(); ++it)
    if (std::find(std::begin(keys), std::end(keys), it.key()) == std::end(keys) && it.key().rfind('_', 0) != 0)
      notes->push_back(JsonFields::Join(path, it.key().c_str()) + " is not " + what);
}

}  // namespace

int CoinShopOffer::ValueInt() const {
  int v = 0;
  const char* end = value.data() + value.size();
  auto [ptr, ec] = std::from_chars(value.data(), end, v);
  // The whole text must be used up: "150" gives 150, while "150 coins", "+150", an empty text and
  // a number too large for int all give 0. A negative number is returned as it is.
  return ec == std::errc() && ptr == end ? v : 0;
}

void CoinShopOffer::FromJson(const nlohmann::json& in, const std::string& path, std::vector<std::string>* notes) {
  JsonFields::RequireObject(in, path);
  JsonFields::Read(in, "name", name, path);
  JsonFields::Read(in, "description", description, path);
  JsonFields::Read(in, "sprite", sprite, path);
  // Authored as text; a number is accepted too.
  auto v = in.find("value");
  // An authored 150 becomes "150", so ValueInt treats both forms alike.
  if (v != in.end() && v->is_number_integer()) value = std::to_string(v->get<long long>());
  else JsonFields::Read(in, "value", value, path);
  ReadTypeCoinFly(in, typeCoinFly, path);
  JsonFields::Read(in, "isVideo", isVideo, path);
  // Comes after the reads that can throw, so a rejected offer adds no notes.
  NoteUnknown(in, kOfferKeys, path, "an offer field", notes);
}

// The pointers lead into `data`; they hold only while this catalogue lives and its list is not
// changed.
std::vector<const CoinShopOffer*> CoinShopData::VideoOffers() const {
  std::vector<const CoinShopOffer*> out;
  for (const auto& o : data)
    if (o.isVideo) out.push_back(&o);
  return out;
}

bool CoinShopData::Parse(const nlohmann::ordered_json& doc, CoinShopData& out, std::vector<std::string>* notes) {
  // The readers take plain json, so the ordered document is converted. Object keys are then
  // visited in sorted order, while the offers keep their list order.
  const nlohmann::json in = doc;
  if (!in.is_object()) {
    Logs::LogError("[CoinShopData] the catalogue is not an object");
    return false;
  }
  // Filled aside and moved to `out` at the end, so a failed parse leaves the caller's catalogue
  // untouched.
  CoinShopData read;
  try {
    auto featured = in.find("layerOne");
    // The featured offer is not read through ReadEntries, so an error in it rejects the whole
    // catalogue. Leaving it out is accepted here and shows up later in Check as an offer without
    // picture or coins.
    if (featured != in.end() && !featured->is_null()) read.layerOne.FromJson(*featured, "layerOne", notes);
    BasicInfo::ReadEntries(in, "data", "", "CoinShopData", [&](const nlohmann::json& item, const std::string& at) {
      CoinShopOffer o;
      o.FromJson(item, at, notes);
      read.data.push_back(std::move(o));
    });
  } catch (const JsonFields::Error& e) {
    Logs::LogError(std::string("[CoinShopData] ") + e.what());
    return false;
  }
  NoteUnknown(in, kShopKeys, "", "a catalogue field", notes);
  out = std::move(read);
  return true;
}

// The result is never null: on failure callers get a default catalogue with no offers in `data`.
// Problems found by Check are logged, but the offers concerned stay in.
std::shared_ptr<CoinShopData> CoinShopData::Load(const std::string& path) {
  auto out = std::make_shared<CoinShopData>();
  auto doc = engine::Resources::LoadJson(path);
  std::vector<std::string> notes;
  if (!doc) {
    Logs::LogError("[CoinShopData] " + path + " could not be loaded; no coin offers");
  } else if (!Parse(*doc, *out, &notes)) {
    Logs::LogError("[CoinShopData] " + path + " is not a coin-shop catalogue; no coin offers");
  } else {
    for (const auto& n : notes) Logs::LogWarning("[CoinShopData] " + path + ": " + n);
    for (const auto& p : out->Check()) Logs::LogError("[CoinShopData] " + path + ": " + p);
  }
  return out;
}

std::vector<std::string> CoinShopData::Check() const {
  std::vector<std::string> problems;
  auto check = [&problems](const CoinShopOffer& o, const std::string& where) {
    if (o.sprite.empty()) problems.push_back(where + " has no picture");
    else if (!engine::Assets::Exists(o.sprite, ".svg"))
      problems.push_back(where + ": picture " + o.sprite + ".svg does not exist");
    if (o.ValueInt() <= 0) problems.push_back(where + " grants no coins (value \"" + o.value + "\")");
  };
  check(layerOne, "the featured offer");
  // The index counts the offers that were kept. If data[0] was skipped in parsing, the entry
  // authored as data[1] is reported as offer 0.
  for (size_t i = 0; i < data.size(); ++i) check(data[i], "offer " + std::to_string(i));
  return problems;
}

}  // namespace game
