#pragma once
// The level editor: a level opened in the authoring scene, edited in place and written back through
// ToJsonData. The level is built by the game's own loader under a root of our own (at the spot the
// manager puts a played level), with time stopped, so what the author sees is what the player gets.
//
// Every edit first takes a snapshot of the level's record for undo; undo, redo and the way back from
// Play rebuild the level from a snapshot. Records that do not build are listed and kept as they are.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/editor/LevelWriter.h"
#include "game/level/ObjectInGame.h"

namespace game {

class LevelData;

class LevelEditor : public engine::Component {
 public:
  static constexpr float kSnap = 0.1f;          // units, positions
  static constexpr float kRotateStep = 15.0f;   // degrees
  static constexpr float kScaleStep = 0.1f;     // per step, on both axes
  static constexpr float kCopyOffset = 0.5f;    // a copy lands this far right of its original
  static constexpr const char* kEditRootName = "EditedLevel";

  // Lints a record's text: every error as a line. Set by whoever can lint (the game's command line).
  using Linter = std::function<std::vector<std::string>(const std::string& recordText)>;
  static void SetLinter(Linter linter);

  // Every template under "ObjectIngame/" (not its sub-folders), by name.
  static std::vector<std::string> Palette();

  // Level N as shipped (1-based); 0 or a level that does not exist opens an empty level. False when the
  // level's asset exists but cannot be read (an empty level is opened then).
  bool Open(int levelNumber);
  void OpenRecord(const JsonRecord& record, const std::string& name);
  const std::string& LevelName() const { return levelName_; }
  int LevelNumber() const { return levelNumber_; }
  // Entries of the opened record that did not build ("dat[3] (Ghost): no such template").
  const std::vector<std::string>& Unbuilt() const { return unbuilt_; }
  // Keys of the opened record that ToJsonData does not write back ("dat[2].spd"): lost on save.
  const std::vector<std::string>& Unwritable() const { return unwritable_; }

  // ---- edits (each can be undone) ----
  // A new object from a template at a world point (snapped); null when the template cannot be placed.
  ObjectInGame* Place(const std::string& kind, engine::Vec2 world);
  // The placed object under a world point (the nearest of those hit, else the nearest origin within
  // half a unit), selected; null (selection cleared) when there is none.
  ObjectInGame* SelectAt(engine::Vec2 world);
  void Select(ObjectInGame* obj);
  ObjectInGame* Selected() const;
  int SelectedIndex() const { return selected_; }
  // Drag: BeginMove snapshots once; MoveSelected puts the object at a world point, snapped.
  void BeginMove();
  void MoveSelected(engine::Vec2 world);
  void RotateSelected(int steps);
  void ScaleSelected(int steps);
  void MirrorSelected();
  ObjectInGame* CopySelected();
  void DeleteSelected();
  // The selected object's own keys as its record writes them (nested ones as "spt.siz.x", lists as
  // "rps[0].pos.y"), but where it stands and how it turns (the tools edit those).
  struct Key {
    std::string path;
    std::string value;
    bool number = false;
  };
  std::vector<Key> SelectedKeys();
  // Steps a number key of the selected object by `delta`; the level is built again from the changed
  // record (as the loader reads it) with the selection kept. False when there is no such number.
  bool StepKey(const std::string& path, float delta);

  // The win condition ("cdw") goes to the next of Princess, Enemy, Chest, Coin; for Enemy the targets
  // ("ntg") are the enemies placed. Answers the new condition.
  std::string CycleGoal();
  std::string Goal() const;
  bool Undo();
  bool Redo();
  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }

  // The level's record as it would be saved.
  JsonRecord Record();
  LevelData* Level() const;
  std::vector<ObjectInGame*> Objects() const;

  // ---- play ----
  // Plays the in-memory record through the level manager, as the loader builds any level.
  void Play();
  // Back to the edit as it was when Play was pressed.
  void StopPlay();
  bool IsPlaying() const { return playing_; }

  // ---- save ----
  struct SaveResult {
    bool saved = false;
    std::string path;
    std::vector<std::string> problems;  // lint errors, non-finite objects, the writer's error
    std::vector<std::string> lost;      // keys not written back (named; they do not stop a save)
  };
  // The level asset's path: assets/LevelsHardData/ when `toAssets`, else the data folder's.
  std::string SavePath(bool toAssets, const std::string& dataDir) const;
  SaveResult Save(const std::string& path);

  void Update() override;
  void OnDestroy() override;

 private:
  struct Snapshot {
    JsonRecord record;
    int selected = -1;
  };
  void Build(const JsonRecord& record);
  void Push();
  void Restore(const Snapshot& s);
  engine::Vec2 ToRecord(engine::Vec2 world) const;
  engine::Vec2 ToWorld(engine::Vec2 record) const;
  ObjectInGame* Spawn(const std::string& kind, const JsonRecord* record);
  // Where the selected object's entry sits in the record's "dat" (records that did not build sit between).
  int SelectedEntry() const;

  JsonRecord envelope_ = JsonRecord::object();
  std::vector<LevelWriter::Kept> kept_;
  std::vector<std::string> unbuilt_, unwritable_;
  std::string levelName_ = "Lv_new";
  int levelNumber_ = 0;
  engine::Handle<engine::GameObject> root_;
  int selected_ = -1;
  std::vector<Snapshot> undo_, redo_;
  Snapshot beforePlay_;
  bool playing_ = false;
  float timeScale_ = 1;
};

}  // namespace game
