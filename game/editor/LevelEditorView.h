#pragma once
// The editor's screen: a palette of templates down the left side, a toolbar of actions along the
// bottom, a status line at the top, and an outline round the selected object. The pointer on the level
// places (after a palette item was tapped), selects and drags.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class LineRenderer;
class Text;
}  // namespace engine

namespace game {

class EditorSolve;
class LevelEditor;

class LevelEditorView : public engine::Component {
 public:
  // Where Save writes: the assets folder, or the player's data folder.
  bool saveToAssets = false;
  std::string dataDir;

  // Builds the editor and its screen in the scene, opening level N (0: an empty level).
  static LevelEditorView* Create(int levelNumber, bool saveToAssets, const std::string& dataDir);

  LevelEditor* Editor() const;
  const std::string& Armed() const { return armed_; }  // the palette item the next tap places
  const std::string& Status() const { return status_; }
  void Arm(const std::string& kind);
  // The palette of templates (Add shows it; choosing one hides it).
  void ShowPalette(bool on);
  bool PaletteShown() const;
  void SaveNow();
  void TogglePlay();
  // The solver on the level as it is now, in a process of its own; the status line shows the outcome.
  void SolveNow();
  bool Solving() const;
  void CycleGoal();
  // The selected object's keys, on a panel at the right with steps of 1 and 0.1 for each number.
  void ShowKeys(bool on);
  bool KeysShown() const { return keysShown_; }

  LevelEditorView();
  ~LevelEditorView() override;

  void Update() override;
  void LateUpdate() override;

 private:
  void BuildScreen();
  void RefreshKeys();
  void SetStatus(const std::string& text);
  bool OverToolbar(engine::Vec2 screen) const;

  engine::Handle<engine::GameObject> canvas_, outline_, palette_;
  engine::Handle<engine::Text> status_text_, play_label_;
  std::string armed_, status_;
  bool dragging_ = false;
  engine::Vec2 grab_;  // pointer minus object at the press
  std::unique_ptr<EditorSolve> solve_;
  engine::Handle<engine::GameObject> keys_;
  bool keysShown_ = false;
  std::string keysShownFor_;  // what the key panel shows, so it is rebuilt only when that changes
};

}  // namespace game
