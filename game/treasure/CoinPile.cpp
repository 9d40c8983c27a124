/*
 * Fills a heap with coins built from a template and lays them out at random. Waking tops the coin
 * children up to `number`; loading a record restores the area first and scatters second, because
 * the placement reads `size`. No list of coins is kept: they are looked up again among the direct
 * children by their sprite renderer.
 */
#include "game/treasure/CoinPile.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/core/Logs.h"
#include "game/level/JsonDefined.h"

namespace game {

namespace {

// The coins: children that draw a picture.
std::vector<engine::SpriteRenderer*> Coins(const engine::Transform& pile) {
  std::vector<engine::SpriteRenderer*> out;
  for (engine::Transform* t : pile.children())
    if (auto* r = t->gameObject()->GetComponent<engine::SpriteRenderer>()) out.push_back(r);
  return out;
}

}  // namespace

void CoinPile::Awake() { AddCoins(); }

void CoinPile::AddCoins() {
  if (item.empty()) return;
  // Coins already present count, so only the shortfall is built: with 3 children and a number of
  // 5, two are added.
  for (int have = int(Coins(transform()).size()); have < number; ++have) {
    if (!engine::Resources::Instantiate(item, gameObject())) {
      Logs::LogError("[CoinPile] " + name() + ": coin template " + item + " does not build; the pile keeps " +
                     std::to_string(have) + " coins");
      return;
    }
  }
}

std::vector<int> CoinPile::PictureIndices(int pictures) {
  std::vector<int> list;
  // For three pictures i runs from 1 to 4 and gives 0, 1, 2, 0, so picture 0 has two of the four
  // entries.
  for (int i = 1; i <= 2 * (pictures - 1); ++i) list.push_back(i - 1 < pictures ? i - 1 : 0);
  return list;
}

void CoinPile::Scatter() {
  const std::vector<int> list = PictureIndices(int(sprites.size()));
  engine::Random& random = engine::Random::Main();
  for (engine::SpriteRenderer* coin : Coins(transform())) {
    const float x = random.Range(0.0f, size.x) - size.x / 2;
    const float y = random.Range(0.0f, size.y) - size.y / 2;
    coin->transform().SetLocalPosition({x, y, 0});
    // One picture: the list is empty and every coin shows it.
    const int picture = list.empty() ? 0 : list[size_t(random.Range(0, int(list.size())))];
    // Without sprites `picture` is 0 and 0 < 0 fails, so the coin keeps the picture it had.
    if (picture < int(sprites.size())) coin->sprite = sprites[size_t(picture)];
  }
}

JsonRecord CoinPile::ToJsonData() {
  JsonRecord j = ObjectInGame::ToJsonData();
  j[JsonDefined::Size] = SaveSizeData(size);
  return j;
}

void CoinPile::LoadData(const JsonRecord& data) {
  ObjectInGame::LoadData(data);
  size = LoadSizeData(Get(data, JsonDefined::Size));
  Scatter();
}

}  // namespace game
