/*
 * Turns server replies into settings, game lists and site lists, and settings back into text. Each
 * LoadFromString parses through ParseReply, reads fields with ReadInt and ReadText into a local
 * object, and assigns it to the caller's only at the very end, so a failed load changes nothing
 * there. Wrong structure or a field of the wrong type fails the whole reply with a reason in
 * error, while a malformed application identifier costs only that field or entry. IsAppIdentifier
 * is the one test for identifiers, shared by the loaders and SplitIdentifiers.
 */
#include "game/promo/JsonXmlHelper.h"

#include <nlohmann/json.hpp>

#include <set>

#include "game/core/Logs.h"

namespace game {

namespace {

using nlohmann::json;

// Returns false so that a caller can record the reason and leave in one statement; error may be
// null when the reason is not wanted.
bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

// Parses text on its own; false for text that is not JSON or is too long to be a reply.
bool ParseReply(std::string_view text, json& out, std::string* error) {
  // The length is checked before parsing, so an oversized reply costs no parsing work.
  if (text.size() > JsonXmlHelper::kMaxReplyBytes) return Fail(error, "reply too long");
  // The last argument turns exceptions off: bad JSON comes back as a discarded value, which the
  // next line tests.
  out = json::parse(text.begin(), text.end(), nullptr, false);
  if (out.is_discarded()) return Fail(error, "reply is not JSON");
  return true;
}

// The object of a reply: the object itself, or the only element of a one-element array.
const json* SingleObject(const json& j) {
  if (j.is_object()) return &j;
  if (j.is_array() && j.size() == 1 && j[0].is_object()) return &j[0];
  return nullptr;
}

// Integer fields may come as numbers or as digit strings (the server's rows are text).
bool ReadInt(const json& o, const char* key, int& out, std::string* error) {
  auto it = o.find(key);
  // A missing or null field is not an error: out keeps the value it had, which is how defaults and
  // earlier settings survive a partial reply.
  if (it == o.end() || it->is_null()) return true;
  if (it->is_number_integer()) {
    const long long v = it->get<long long>();
    if (v < INT32_MIN || v > INT32_MAX) return Fail(error, std::string("field out of range: ") + key);
    out = int(v);
    return true;
  }
  if (it->is_string()) {
    const std::string& s = it->get_ref<const std::string&>();
    // At most ten characters, sign included, which also keeps std::stoll below from overflowing.
    // "2147483648" passes here and is refused by the range check.
    if (s.empty() || s.size() > 10) return Fail(error, std::string("field is not a number: ") + key);
    size_t i = s[0] == '-' ? 1 : 0;
    // A lone "-" has no digits, and std::stoll would throw on it.
    if (i == s.size()) return Fail(error, std::string("field is not a number: ") + key);
    for (size_t k = i; k < s.size(); ++k)
      if (s[k] < '0' || s[k] > '9') return Fail(error, std::string("field is not a number: ") + key);
    const long long v = std::stoll(s);
    if (v < INT32_MIN || v > INT32_MAX) return Fail(error, std::string("field out of range: ") + key);
    out = int(v);
    return true;
  }
  return Fail(error, std::string("field is not a number: ") + key);
}

bool ReadText(const json& o, const char* key, std::string& out, std::string* error) {
  auto it = o.find(key);
  if (it == o.end() || it->is_null()) return true;
  if (!it->is_string()) return Fail(error, std::string("field is not text: ") + key);
  out = it->get<std::string>();
  return true;
}

// An empty identifier is left alone without a warning, since it just means none was given. The
// warning names the field but does not repeat the rejected text.
void KeepIdentifier(std::string& id, const char* field) {
  if (id.empty() || JsonXmlHelper::IsAppIdentifier(id)) return;
  Logs::LogWarning(std::string("[VellSettings] ") + field + " is not an application identifier: dropped");
  id.clear();
}

}  // namespace

// Accepts dot-separated segments that each start with an ASCII letter and go on with letters,
// digits or underscores. "com.a1" passes, as does "game" with no dot; "com..a", "com.1a" and
// "com." fail.
bool JsonXmlHelper::IsAppIdentifier(std::string_view id) {
  if (id.empty() || id.size() > kMaxIdentifier) return false;
  bool segmentStart = true;
  for (char c : id) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool digit = c >= '0' && c <= '9';
    if (c == '.') {
      if (segmentStart) return false;  // empty segment or leading dot
      segmentStart = true;
      continue;
    }
    if (segmentStart && !letter) return false;
    if (!letter && !digit && c != '_') return false;
    segmentStart = false;
  }
  return !segmentStart;  // no trailing dot
}

std::vector<std::string> JsonXmlHelper::SplitIdentifiers(std::string_view list) {
  std::vector<std::string> out;
  std::set<std::string> seen;
  size_t dropped = 0;
  size_t start = 0;
  // For "a|b" start goes 0, 2, 4 and the loop ends past size 3. Equality is let in so that a list
  // ending in a bar yields one last empty piece, which is skipped like any other.
  while (start <= list.size()) {
    size_t bar = list.find('|', start);
    if (bar == std::string_view::npos) bar = list.size();
    std::string piece(list.substr(start, bar - start));
    start = bar + 1;
    if (piece.empty()) continue;
    if (!IsAppIdentifier(piece)) {
      ++dropped;
      continue;
    }
    // Repeats are skipped without being counted as dropped, and the first occurrence sets the
    // order.
    if (!seen.insert(piece).second) continue;
    if (out.size() >= kMaxMoreGames) {
      ++dropped;
      continue;
    }
    out.push_back(std::move(piece));
  }
  if (dropped)
    Logs::LogWarning("[VellInHouseAds] " + std::to_string(dropped) +
                     " more-games identifiers dropped (not an application identifier, or past the limit)");
  return out;
}

// Makes a reply fit for one log line: line breaks, control bytes and non-ASCII bytes are written
// as escapes, so byte 0x1b becomes \x1b. The limit counts bytes of the reply, not characters
// written, so the result can be longer than kMaxLoggedChars.
std::string JsonXmlHelper::LogExcerpt(std::string_view reply) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  size_t shown = 0;
  for (size_t i = 0; i < reply.size() && shown < kMaxLoggedChars; ++i, ++shown) {
    const unsigned char c = static_cast<unsigned char>(reply[i]);
    if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else if (c < 0x20 || c >= 0x7f) {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else out += char(c);
  }
  if (reply.size() > shown) out += "... (" + std::to_string(reply.size()) + " bytes)";
  return out;
}

bool JsonXmlHelper::LoadFromString(VellBasicGameSettingsData& obj, std::string_view fileText, bool isArray,
                                   std::string* error) {
  json j;
  if (!ParseReply(fileText, j, error)) return false;
  const json* o = isArray ? (j.is_object() ? &j : nullptr) : SingleObject(j);
  if (!o) return Fail(error, "reply is not one settings record");
  // Starts from the caller's current settings, so fields absent from the reply keep their values.
  // The copy is what lets a later field fail without leaving obj half updated.
  VellBasicGameSettingsData s = obj;
  if (!ReadInt(*o, "sno", s.sno, error) || !ReadInt(*o, "adsVisibility", s.adsVisibility, error) ||
      !ReadText(*o, "packageName", s.packageName, error) || !ReadText(*o, "bigAd", s.bigAd, error) ||
      !ReadText(*o, "smallAd", s.smallAd, error) || !ReadText(*o, "featureAd", s.featureAd, error) ||
      !ReadText(*o, "exitAd", s.exitAd, error) || !ReadText(*o, "moregamesAd", s.moregamesAd, error) ||
      !ReadText(*o, "disableAdsVersions", s.disableAdsVersions, error) ||
      !ReadInt(*o, "delayInAds", s.delayInAds, error) ||
      !ReadInt(*o, "adsNetworkPriority", s.adsNetworkPriority, error))
    return false;
  if (s.delayInAds < 0) return Fail(error, "delayInAds is negative");
  // These run after every field has been read, so a bad identifier empties its own field and the
  // rest of the record is still taken.
  KeepIdentifier(s.packageName, "packageName");
  KeepIdentifier(s.bigAd, "bigAd");
  KeepIdentifier(s.smallAd, "smallAd");
  KeepIdentifier(s.featureAd, "featureAd");
  KeepIdentifier(s.exitAd, "exitAd");
  if (s.moregamesAd.size() > kMaxReplyBytes) s.moregamesAd.clear();
  obj = std::move(s);
  return true;
}

bool JsonXmlHelper::LoadFromString(VellGamesList& obj, std::string_view fileText, bool isArray, std::string* error) {
  json j;
  if (!ParseReply(fileText, j, error)) return false;
  const json* arr = nullptr;
  // A bare array is accepted whatever isArray says; the object form with a "gamesdata" array only
  // when isArray is false.
  if (j.is_array()) arr = &j;
  else if (!isArray && j.is_object()) {
    auto it = j.find("gamesdata");
    if (it != j.end() && it->is_array()) arr = &*it;
  }
  if (!arr) return Fail(error, "reply is not a game list");
  VellGamesList list;
  std::set<std::string> seen;
  size_t dropped = 0;
  for (const json& e : *arr) {
    if (!e.is_object()) return Fail(error, "game list entry is not an object");
    VellGameListData d;
    if (!ReadInt(e, "sno", d.sno, error) || !ReadText(e, "packageName", d.packageName, error) ||
        !ReadText(e, "appStoreId", d.appStoreId, error))
      return false;
    // The order matters: a malformed name never enters seen, and of repeated names the first entry
    // wins. Unlike in SplitIdentifiers, repeats count as dropped.
    if (!IsAppIdentifier(d.packageName) || !seen.insert(d.packageName).second ||
        list.gamesdata.size() >= kMaxMoreGames) {
      ++dropped;
      continue;
    }
    // The store id goes into an address too: digits only, or nothing.
    if (d.appStoreId.size() > 20 || d.appStoreId.find_first_not_of("0123456789") != std::string::npos)
      d.appStoreId.clear();
    list.gamesdata.push_back(std::move(d));
  }
  if (dropped)
    Logs::LogWarning("[VellGames] " + std::to_string(dropped) +
                     " game-list entries dropped (bad or repeated identifier, or past the limit)");
  // The new list replaces the old one instead of being merged into it, so an empty array succeeds
  // and clears obj.
  obj = std::move(list);
  return true;
}

bool JsonXmlHelper::LoadFromString(VellSitesDataScriptable& obj, std::string_view fileText, std::string* error) {
  json j;
  if (!ParseReply(fileText, j, error)) return false;
  // The key is tested before it is indexed, because operator[] on a non-const json object would
  // insert a null for a missing key.
  if (!j.is_object() || !j.contains("listOfSitesData") || !j["listOfSitesData"].is_array())
    return Fail(error, "no listOfSitesData");
  VellSitesDataScriptable out;
  for (const json& e : j["listOfSitesData"]) {
    if (!e.is_object()) return Fail(error, "site entry is not an object");
    VellSitesData d;
    if (!ReadText(e, "siteName", d.siteName, error) || !ReadText(e, "website", d.website, error) ||
        !ReadText(e, "privacyPolicyUrl", d.privacyPolicyUrl, error) ||
        !ReadText(e, "termsOfUseUrl", d.termsOfUseUrl, error) ||
        !ReadText(e, "urlPlayStoreAccount", d.urlPlayStoreAccount, error) ||
        !ReadText(e, "urlAppStoreAccount", d.urlAppStoreAccount, error))
      return false;
    out.listOfSitesData.push_back(std::move(d));
  }
  obj = std::move(out);
  return true;
}

// The keys must match those the settings loader reads, or a field written here would be skipped
// when the text is loaded again.
std::string JsonXmlHelper::ToJsonText(const VellBasicGameSettingsData& s) {
  json j = {{"sno", s.sno},
            {"adsVisibility", s.adsVisibility},
            {"packageName", s.packageName},
            {"bigAd", s.bigAd},
            {"smallAd", s.smallAd},
            {"featureAd", s.featureAd},
            {"exitAd", s.exitAd},
            {"moregamesAd", s.moregamesAd},
            {"disableAdsVersions", s.disableAdsVersions},
            {"delayInAds", s.delayInAds},
            {"adsNetworkPriority", s.adsNetworkPriority}};
  return j.dump();
}

}  // namespace game
