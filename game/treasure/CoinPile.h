#pragma once
// A decorative heap of coins: its child coins are scattered over `size` around the pile's centre, each
// with a picture drawn from `sprites`, the first picture as likely as all the others together. Record:
// "siz" (size record: the area).
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/level/ObjectInGame.h"

namespace game {

class CoinPile : public ObjectInGame {
 public:
  std::string item;             // template of one coin; tops the children up to `number` (empty: none)
  engine::Vec2 size{1, 1};
  int number = 0;
  std::vector<std::string> sprites;  // coin pictures

  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  void Awake() override;
  JsonRecord ToJsonData() override;
  void LoadData(const JsonRecord& data) override;

  // Picture indices to draw from for `pictures` pictures: 1..2(n-1) -> i-1 where valid, else 0. Empty
  // for fewer than two pictures.
  static std::vector<int> PictureIndices(int pictures);
  // Places every coin and gives it a picture.
  void Scatter();

 private:
  void AddCoins();
};

}  // namespace game
