/*
 * Turns economy and screen events into a name plus text parameters and hands them to the Tracking
 * sink. The typed loggers convert their enums through FastToString and then call the two-argument
 * LogEvent, the single place where the sink is reached and its exceptions are caught. Nothing is
 * kept between calls, so the loggers can be called in any order once the sink is there.
 */
#include "game/data/Events.h"

#include <exception>

#include "game/core/Logs.h"
#include "game/data/Tracking.h"

namespace game {

namespace {
// Shared fallback for the three FastToString overloads. The scoped enum has to be cast before it
// can be printed, so a Screen holding 9 is logged and returned as "9".
template <class E>
std::string Unknown(const char* enumName, E value) {
  const std::string number = std::to_string(static_cast<int>(value));
  Logs::LogWarning(Logs::Format("Please set FastToString of {0} enum {1} ", enumName, number));
  return number;
}
}  // namespace

// The switch has no default, so a compiler that checks enum switches can point out a new
// enumerator without a case; until it gets one, its value reaches Unknown below.
std::string Events::FastToString(Category c) {
  switch (c) {
    case Category::Weapon: return "weapon";
    case Category::Revive: return "revive";
    case Category::Ship: return "ship";
    case Category::Character: return "character";
    case Category::Skin: return "skin";
    case Category::Currency: return "currency";
    case Category::Trading: return "trading";
    case Category::Support: return "support";
  }
  return Unknown("Category", c);
}

std::string Events::FastToString(Currency c) {
  switch (c) {
    case Currency::Usd: return "usd";
    case Currency::Coin: return "coin";
    case Currency::Gem: return "gem";
    case Currency::Gold: return "gold";
    case Currency::Silver: return "silver";
    case Currency::Diamond: return "diamond";
    case Currency::Stamina: return "stamina";
    case Currency::Crystal: return "crystal";
  }
  return Unknown("Currency", c);
}

std::string Events::FastToString(Screen s) {
  switch (s) {
    case Screen::Main: return "main";
    case Screen::GamePlay: return "game_play";
    case Screen::Pause: return "pause";
    case Screen::Home: return "home";
    case Screen::Shop: return "shop";
    case Screen::Setting: return "setting";
  }
  return Unknown("Screen", s);
}

void Events::LogEvent(const std::string& name) { LogEvent(name, {}); }

// Tracking::Sink() is called inside the try as well, so a failure to obtain the sink is logged the
// same way as a failure to send, and gameplay code needs no handler of its own.
void Events::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
  try {
    Tracking::Sink().LogEvent(name, parameters);
  } catch (const std::exception& e) {
    Logs::LogError(Logs::Format("Error when LogEvent firebase {0}", e.what()));
  }
}

void Events::LogScreen(Screen screen) { LogEvent("screen_view", {{"screen", FastToString(screen)}}); }

// The amount travels as decimal text like the other parameters: 250 coins from trading become
// currency "coin", value "250", category "trading".
void Events::LogEarnCurrency(Currency currency, int64_t value, Category category) {
  LogEvent("earn_virtual_currency",
           {{"currency", FastToString(currency)}, {"value", std::to_string(value)}, {"category", FastToString(category)}});
}

void Events::LogSpendCurrency(Currency currency, int64_t value, Category category, const std::string& item) {
  LogEvent("spend_virtual_currency", {{"currency", FastToString(currency)},
                                      {"value", std::to_string(value)},
                                      {"category", FastToString(category)},
                                      {"item", item}});
}

}  // namespace game
