/*
 * Keeps one process-wide table of terms that Load replaces, Set edits, and Get and Format read.
 * The revision number rises with each successful load or Set, so callers can tell that text they
 * fetched earlier may be stale.
 */
#include "engine/ui/Localization.h"

#include <nlohmann/json.hpp>
#include <set>
#include <unordered_map>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
struct Table {
  std::string language = "en";
  std::unordered_map<std::string, std::string> terms;
  std::set<std::string> reported;
  int revision = 0;
};
Table& T() {
  static Table t;
  return t;
}
}  // namespace

bool Localization::Load(const std::string& language) {
  std::string text;
  if (!Assets::ReadText("Localization/" + language, ".json", text)) {
    Log::Error("[Localization] no table for language '" + language + "'");
    return false;
  }
  // With exceptions turned off, malformed JSON comes back as a discarded value. The table is
  // touched only after this check, so a failed load keeps the previous language and terms.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Log::Error("[Localization] table for '" + language + "' is not a JSON object");
    return false;
  }
  Table& t = T();
  t.language = language;
  t.terms.clear();
  t.reported.clear();
  for (auto& [k, v] : j.items())
    if (v.is_string()) t.terms[k] = v.get<std::string>();
  ++t.revision;
  return true;
}

const std::string& Localization::language() { return T().language; }

bool Localization::Has(const std::string& term) { return T().terms.count(term) != 0; }

std::string Localization::Get(const std::string& term) {
  Table& t = T();
  auto it = t.terms.find(term);
  if (it != t.terms.end()) return it->second;
  // insert reports true only for a term not yet in the set, which limits the warning to once per
  // term until the next load clears it.
  if (t.reported.insert(term).second) Log::Warning("[Localization] missing term '" + term + "'");
  return term;
}

void Localization::Set(const std::string& term, const std::string& text) {
  T().terms[term] = text;
  ++T().revision;
}

int Localization::revision() { return T().revision; }

std::string Localization::Format(const std::string& term, const std::string& arg0) {
  std::string s = Get(term);
  // Only the first {0} is replaced: "{0} coins" with "5" becomes "5 coins".
  auto p = s.find("{0}");
  if (p != std::string::npos) s.replace(p, 3, arg0);
  return s;
}

}  // namespace engine
