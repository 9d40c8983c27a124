#pragma once
// The localization table: term -> text for the current language, from assets/Localization/<lang>.json
// (a flat JSON object). A missing term shows the term itself and is logged once.
#include <string>

namespace engine {

class Localization {
 public:
  static bool Load(const std::string& language);
  static const std::string& language();
  static std::string Get(const std::string& term);
  static bool Has(const std::string& term);
  static void Set(const std::string& term, const std::string& text);  // tests and tools
  // Grows on every load or change of the table: texts a panel wrote from it are stale once it moves.
  static int revision();
  // "{0} coins" with args.
  static std::string Format(const std::string& term, const std::string& arg0);
};

}  // namespace engine
