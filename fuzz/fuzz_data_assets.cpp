// Templates and data assets as the resource store reads them. The first byte picks the reader, the rest
// is the JSON text:
//   t  a template or scene file, built through the component field tables with its "@" references bound
//      (in a throw-away engine where no component hook runs, as the asset linter builds it)
//   c  coin shop   g  level-end gifts   h  heroes   p  pets   r  rooms and decorations
// A catalogue that reads must read the same way twice (nothing is kept from an earlier input).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/resources/Resources.h"
#include "game/data/CoinShopData.h"
#include "game/data/GiftFinishLevel.h"
#include "game/data/HeroesHardData.h"
#include "game/data/ListPetsHardData.h"
#include "game/data/RoomsDecorationData.h"

namespace {

template <class Catalogue>
void ReadTwice(const nlohmann::ordered_json& doc) {
  Catalogue first, second;
  const bool ok = Catalogue::Parse(doc, first);
  fuzz::Check(Catalogue::Parse(doc, second) == ok, "a catalogue reads the same way twice");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLogs();
  if (size < 1) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  // Comments are allowed in assets, as the store reads them.
  const auto doc = nlohmann::ordered_json::parse(text, nullptr, false, true);
  if (doc.is_discarded()) return 0;
  switch (char(data[0])) {
    case 't': {
      const std::vector<std::string> problems = engine::Resources::LintJson(nlohmann::json(doc), "Fuzz/Template");
      (void)problems;
      break;
    }
    case 'c': ReadTwice<game::CoinShopData>(doc); break;
    case 'g': ReadTwice<game::GiftFinishLevel>(doc); break;
    case 'h': ReadTwice<game::HeroesHardData>(doc); break;
    case 'p': ReadTwice<game::ListPetsHardData>(doc); break;
    case 'r': ReadTwice<game::RoomsDecorationData>(doc); break;
    default: break;
  }
  return 0;
}
