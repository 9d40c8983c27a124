#pragma once
// The game's numeric rules in one place. The life interval and the coin multiplier follow the pet the
// player has taken along (pet 0: more coins, pet 1: faster lives, pet 2: more coins, pet 4: both).
namespace game {

class Constants {
 public:
  static constexpr int maxLives = 5;
  static constexpr int MaxLives = maxLives;
  static constexpr int TimePerHeart = 900;      // seconds per life without a pet
  static constexpr int TimeImmuneHeart = 300;   // immunity after a rewarded video
  static constexpr float TimeDelayFinishLevel = 0.75f;
  static constexpr int CoinPerLevel = 30;
  static constexpr int CoinPerGift = 400;
  static constexpr int MaximumLevel = 500;
  static constexpr int BonusVideo = 30;

  // Seconds per life for a pet id (-1: none), rounded up to whole seconds.
  static int TimePerHeartForPet(int petId);
  // Coin multiplier for a pet id.
  static float CoinBonusForPet(int petId);

  // The same for the pet currently selected.
  static int TimePerHeartAfterEffect();
  static float CoinBonus();

  // Diagonal above 6.5 inches and a side ratio below 2.
  static bool IsTablet(int widthPx, int heightPx, float dpi);
  static bool IsTablet();
};

}  // namespace game
