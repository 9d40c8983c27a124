#pragma once
// The more-games list: one icon per more-games entry that has a picture; its button opens that game's
// store page. Rebuilt each time the list is shown.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class VellMoreGames : public engine::Component {
 public:
  std::string iconPrefab = "Prefabs/Promo/VellServices/MoreGamesIcon";
  engine::Handle<engine::GameObject> scrollPanelParent;

  void Rebuild();
  int iconCount() const;

 protected:
  void OnEnable() override;
};

}  // namespace game
