#pragma once
// The in-level bar shown over a running level: a top bar (caption, five-stage strip, replay, home) and a
// bottom bar (skip). Both hide when the level ends and show again when the next one starts.
#include "engine/core/Object.h"
#include "game/core/EventKey.h"
#include "game/ui/Panel.h"

namespace game {

class IngameBottomPanel;
class IngameTopPanel;
class RippleButton;

class IngamePanel : public Panel {
 public:
  engine::Handle<IngameTopPanel> topPanel;
  engine::Handle<IngameBottomPanel> bottomPanel;
  engine::Handle<RippleButton> replayButton;  // the bars hook their own buttons
  engine::Handle<RippleButton> homeButton;

  // level: the index of the level being played.
  void InitData(int level);
  // Data holding an int is taken as the level to show (InitData).
  void Show(const PanelData& data = {}, bool isDuplicated = false) override;

  void OnEndGame();
  void OnStartNewLevel(const EventKey::StartNewLevel& e);
  void SetBarsShown(bool shown);

  void Awake() override;
  void OnDestroy() override;

 private:
  bool subscribed = false;
};

}  // namespace game
