/*
 * Works out the rules that depend on the selected pet or on the screen. Each comes in two forms:
 * one computes from its arguments alone, the other feeds it the current pet or device values, read
 * anew on every call.
 */
#include "game/data/Constants.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Device.h"
#include "game/data/SaverData.h"

namespace game {

int Constants::TimePerHeartForPet(int petId) {
  // 20% and 15% shorter, written out so no float rounding can shift a second.
  switch (petId) {
    case 1: return 720;
    case 4: return 765;
    default: return TimePerHeart;
  }
}

float Constants::CoinBonusForPet(int petId) {
  switch (petId) {
    case 0: return 1.3f;
    case 2: return 1.2f;
    case 4: return 1.25f;
    default: return 1.0f;
  }
}

int Constants::TimePerHeartAfterEffect() { return TimePerHeartForPet(SaverData::CurrentPetSelect()); }

float Constants::CoinBonus() { return CoinBonusForPet(SaverData::CurrentPetSelect()); }

bool Constants::IsTablet(int widthPx, int heightPx, float dpi) {
  // Written as !(dpi > 0) so that NaN is turned away along with zero and negative values.
  if (widthPx <= 0 || heightPx <= 0 || !(dpi > 0)) return false;
  const double w = widthPx / double(dpi), h = heightPx / double(dpi);
  const double diagonal = std::sqrt(w * w + h * h);
  // Long side over short, so rotation does not matter. 2048 x 1536 at 264 dpi has a diagonal of
  // about 9.7 inches and a ratio of 1.33, which passes.
  const double ratio = double(std::max(widthPx, heightPx)) / double(std::min(widthPx, heightPx));
  return diagonal > 6.5 && ratio < 2.0;
}

bool Constants::IsTablet() {
  return IsTablet(engine::Device::ScreenWidth(), engine::Device::ScreenHeight(), engine::Device::ScreenDpi());
}

}  // namespace game
