#pragma once
// The close-up of the opening story: while the boss taunts, the story camera's picture shows the hero in a
// framed window (the frame, `rawImg`, is kept on that camera's viewport). During the story only the
// in-level home button shows: replay and skip would restart or leave a level that is not one.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/EventKey.h"

namespace engine {
class RectTransform;
}

namespace game {

class IngamePanel;

class StoryUI : public engine::Component {
 public:
  engine::Handle<engine::GameObject> rawImg;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  void OnStory(const EventKey::Story& e);
  void Show(bool shown);
  bool Shown() const;

 private:
  void HideLevelButtons(bool hide);
  bool subscribed_ = false;
  engine::Handle<IngamePanel> panel_;
  engine::Handle<engine::GameObject> hiddenReplay_;
  engine::Handle<engine::GameObject> hiddenBottom_;
};

}  // namespace game
