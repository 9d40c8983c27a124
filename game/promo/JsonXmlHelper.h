#pragma once
// Reading the cross-promotion server's replies. A reply is parsed on its own, never glued to other text,
// so nothing in it can add or rename fields. Identifiers from the server end up in picture and store
// addresses, so only the application-identifier form passes.
#include <string>
#include <string_view>
#include <vector>

#include "game/promo/VellRecords.h"

namespace game {

class JsonXmlHelper {
 public:
  // Longest reply read; the requests stop the transfer past it.
  static constexpr size_t kMaxReplyBytes = 256u << 10;
  static constexpr size_t kMaxLoggedChars = 512;
  static constexpr size_t kMaxIdentifier = 128;
  static constexpr size_t kMaxMoreGames = 32;

  // Settings: an object, or (isArray false) an array of exactly one object. Fields present replace those
  // of `obj`; a missing field keeps its value. A field of the wrong type, any other shape or text that is
  // not JSON refuses the whole reply: false, `obj` unchanged, `error` says why. Identifier fields that are
  // not in the application-identifier form are emptied (logged).
  static bool LoadFromString(VellBasicGameSettingsData& obj, std::string_view fileText, bool isArray,
                             std::string* error = nullptr);
  // Game list: an array of records (isArray true). Entries with a bad identifier or a repeated one are
  // dropped; at most kMaxMoreGames kept.
  static bool LoadFromString(VellGamesList& obj, std::string_view fileText, bool isArray,
                             std::string* error = nullptr);
  // Site list asset: {"listOfSitesData": [...]}.
  static bool LoadFromString(VellSitesDataScriptable& obj, std::string_view fileText, std::string* error = nullptr);

  static std::string ToJsonText(const VellBasicGameSettingsData& s);

  // Dot-separated segments of letters, digits and "_", each led by a letter; at most kMaxIdentifier.
  static bool IsAppIdentifier(std::string_view id);
  // The identifiers of a "|"-separated list: empty pieces skipped, bad ones dropped (logged), repeats
  // dropped, at most kMaxMoreGames.
  static std::vector<std::string> SplitIdentifiers(std::string_view list);
  // At most kMaxLoggedChars of a reply, control characters and non-ASCII bytes escaped (\n, \xNN).
  static std::string LogExcerpt(std::string_view reply);
};

}  // namespace game
