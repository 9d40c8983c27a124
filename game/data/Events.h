#pragma once
// The second analytics facade, for economy and screen events. It has no service of its own: events go
// to the Tracking sink, and a sink that fails is reported, never passed on.
#include <cstdint>
#include <string>

#include "game/data/AnalyticsSink.h"

namespace game {

class Events {
 public:
  enum class Category { Weapon, Revive, Ship, Character, Skin, Currency, Trading, Support };
  enum class Currency { Usd, Coin, Gem, Gold, Silver, Diamond, Stamina, Crystal };
  enum class Screen { Main, GamePlay, Pause, Home, Shop, Setting };

  // Lower-case text ("game_play" for GamePlay). A value it does not know warns and answers its number.
  static std::string FastToString(Category c);
  static std::string FastToString(Currency c);
  static std::string FastToString(Screen s);

  static void LogEvent(const std::string& name);
  static void LogEvent(const std::string& name, const AnalyticsParameters& parameters);
  // "screen_view" {screen}
  static void LogScreen(Screen screen);
  // "earn_virtual_currency" {currency, value, category}
  static void LogEarnCurrency(Currency currency, int64_t value, Category category);
  // "spend_virtual_currency" {currency, value, category, item}
  static void LogSpendCurrency(Currency currency, int64_t value, Category category, const std::string& item);
};

}  // namespace game
