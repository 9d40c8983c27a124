// The level editor, headless: shipped levels open and save unchanged, edits snap and undo, Play builds
// from the record and comes back to the same edit, and what cannot be built or saved is named.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "game/data/LevelHardData.h"
#include "game/editor/LevelEditor.h"
#include "game/level/LevelData.h"
#include "support/LevelHarness.h"

namespace {

using game::JsonRecord;
using game::LevelEditor;
namespace fs = std::filesystem;

// Binary mode keeps every byte as stored, which the unchanged-file checks rely on. A file that
// cannot be opened gives an empty string.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The record inside a saved level asset.
JsonRecord SavedRecord(const fs::path& p) {
  // The level is JSON text inside a JSON asset, so it takes two parses to reach it. When the asset
  // does not parse, the result is a JSON null, which then fails the caller's comparison.
  game::LevelHardData asset;
  if (!game::LevelHardData::Parse(JsonRecord::parse(ReadFile(p)), asset)) return nullptr;
  return JsonRecord::parse(asset.OutputData());
}

// Where two records part ("dat[3].pos.z: \"0\" / \"-1\""), or "" when they are the same.
std::string FirstDifference(const JsonRecord& a, const JsonRecord& b, const std::string& at = "") {
  // Every key of a is looked up in b, so keys found only in b are noticed by the size alone:
  // {"x":"0"} against {"x":"0","y":"1"} gives "extra keys". Key order is not compared; the tests
  // compare dump() where order matters.
  if (a.type() == b.type() && a.is_object()) {
    for (auto it = a.begin(); it != a.end(); ++it) {
      if (!b.contains(it.key())) return at + "." + it.key() + ": missing";
      std::string d = FirstDifference(it.value(), b.at(it.key()), at + "." + it.key());
      if (!d.empty()) return d;
    }
    return a.size() == b.size() ? "" : at + ": extra keys";
  }
  // Arrays of different length skip this branch and are reported whole by the last line, since
  // their elements cannot be paired.
  if (a.type() == b.type() && a.is_array() && a.size() == b.size()) {
    for (size_t i = 0; i < a.size(); ++i) {
      std::string d = FirstDifference(a[i], b[i], at + "[" + std::to_string(i) + "]");
      if (!d.empty()) return d;
    }
    return "";
  }
  return a == b ? "" : at + ": " + a.dump() + " / " + b.dump();
}

// Records keep their numbers as text such as "1.3", so the value is fetched as a string first; a
// real JSON number here would throw.
float Num(const JsonRecord& v) { return std::stof(v.get<std::string>()); }

class LevelEditorTest : public ::testing::Test {
 protected:
  // A failed ASSERT here stops the test body from running. The process id in the folder name keeps
  // parallel runs apart, and a leftover folder is removed but not created again, so the first save
  // of a test meets a folder that does not exist yet.
  void SetUp() override {
    ASSERT_TRUE(h.ok()) << h.error();
    dir = fs::temp_directory_path() / ("pt_editor_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    editor = engine::GameObject::Create("Editor")->AddComponent<LevelEditor>();
    LevelEditor::SetLinter(nullptr);
  }
  void TearDown() override {
    // The linter is static and shared by all tests. Resetting it here covers a test that stops at
    // a failed ASSERT before its own reset.
    LevelEditor::SetLinter(nullptr);
    fs::remove_all(dir);
  }
  fs::path File(const std::string& name) { return dir / name; }

  pttest::LevelHarness h;
  // Borrowed: the component belongs to its GameObject, so the fixture does not delete it.
  LevelEditor* editor = nullptr;
  fs::path dir;
};

TEST_F(LevelEditorTest, EveryShippedLevelOpensAndSavesAsTheSameRecord) {
  // Names are padded to three digits, 8 giving Lv_008 and 12 giving Lv_012. The first number
  // without an asset ends the walk.
  for (int n = 1; engine::Resources::Exists("LevelsHardData/Lv_" + std::string(n < 10 ? "00" : "0") + std::to_string(n)); ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(editor->Open(n));
    EXPECT_TRUE(editor->Unbuilt().empty());
    EXPECT_TRUE(editor->Unwritable().empty());
    const JsonRecord opened = editor->Record();
    // The edit runs frames (start-up code included) before the author saves: nothing may drift.
    h.Frames(3);
    const JsonRecord first = editor->Record();
    // This comparison names the exact spot that drifted, for example dat[3].pos.z, which a
    // mismatch between two long dumps would hide.
    EXPECT_EQ(FirstDifference(opened, first), "");
    const auto result = editor->Save(File(editor->LevelName() + ".json").string());
    ASSERT_TRUE(result.saved) << (result.problems.empty() ? "" : result.problems[0]);
    const JsonRecord saved = SavedRecord(result.path);
    // Comparing the dumps is stricter than FirstDifference, because it also catches a changed key
    // order.
    EXPECT_EQ(saved.dump(), first.dump());
    // Reopened from the saved file and saved again: not a character changes.
    editor->OpenRecord(saved, editor->LevelName());
    EXPECT_EQ(editor->Record().dump(), first.dump());
  }
}

TEST_F(LevelEditorTest, ScriptedEditPlacesAPinAndAGoblinSavesReloadsAndPlays) {
  ASSERT_TRUE(editor->Open(0));
  EXPECT_TRUE(editor->Objects().empty());
  const auto palette = LevelEditor::Palette();
  ASSERT_NE(std::find(palette.begin(), palette.end(), "PullBar"), palette.end());
  ASSERT_NE(std::find(palette.begin(), palette.end(), "Golbin"), palette.end());
  // World points; the level root stands at (0, -0.42), records are relative to it and snapped.
  ASSERT_NE(editor->Place("PullBar", {0.33f, 1.0f}), nullptr);
  ASSERT_NE(editor->Place("Golbin", {-1.04f, -2.0f}), nullptr);
  ASSERT_NE(editor->Place("Hero", {1.5f, -2.0f}), nullptr);
  const JsonRecord record = editor->Record();
  // Entries keep the order of placement, and the checks below rely on it: index 1 is the goblin in
  // the record and again in the played level.
  ASSERT_EQ(record["dat"].size(), 3u);
  EXPECT_EQ(record["dat"][0]["obn"], "PullBar");
  // Snapping is to tenths after the root offset is taken off. The pin's y is 1.0 + 0.42 = 1.42,
  // stored as "1.4"; the goblin's is -2.0 + 0.42 = -1.58, stored as "-1.6". Whole numbers are
  // written without a decimal, so -1.04 becomes "-1".
  EXPECT_EQ(record["dat"][0]["pos"]["x"], "0.3");
  EXPECT_EQ(record["dat"][0]["pos"]["y"], "1.4");
  EXPECT_EQ(record["dat"][1]["obn"], "Golbin");
  EXPECT_EQ(record["dat"][1]["pos"]["x"], "-1");
  EXPECT_EQ(record["dat"][1]["pos"]["y"], "-1.6");

  const auto result = editor->Save(File("Lv_new.json").string());
  ASSERT_TRUE(result.saved);
  const JsonRecord saved = SavedRecord(result.path);
  EXPECT_EQ(saved.dump(), record.dump());
  editor->OpenRecord(saved, "Lv_new");
  EXPECT_EQ(editor->Record().dump(), record.dump());
  EXPECT_TRUE(editor->Unbuilt().empty());

  editor->Play();
  EXPECT_TRUE(editor->IsPlaying());
  EXPECT_EQ(editor->Level(), nullptr) << "the edit is put away while playing";
  ASSERT_NE(h.level(), nullptr);
  std::vector<std::string> kinds;
  for (engine::GameObject* go : h.Objects()) kinds.push_back(go->GetComponent<game::ObjectInGame>()->resourceName);
  EXPECT_EQ(kinds, (std::vector<std::string>{"PullBar", "Golbin", "Hero"}));
  // The height is taken before any time passes, and the object is looked up again after the run.
  const float y = h.Objects()[1]->transform().position().y;
  h.Seconds(2);
  EXPECT_GT(engine::Time::timeScale(), 0.0f);
  EXPECT_LT(h.Objects()[1]->transform().position().y, y) << "the goblin falls in play";
  editor->StopPlay();
  EXPECT_FALSE(editor->IsPlaying());
  EXPECT_EQ(h.level(), nullptr);
  EXPECT_EQ(editor->Record().dump(), record.dump()) << "back to the edit as it was";
  // The time scale is read after two frames, and the record is compared once more to show that
  // those frames moved nothing.
  h.Frames(2);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the edit stands still";
  EXPECT_EQ(editor->Record().dump(), record.dump());
}

TEST_F(LevelEditorTest, EditsSnapAndUndoAndRedoGiveBackEachRecord) {
  ASSERT_TRUE(editor->Open(0));
  ASSERT_NE(editor->Place("Chest", {0, 0.42f}), nullptr);
  std::vector<JsonRecord> states{editor->Record()};
  // Each call builds the record anew, so the checks see the current edit. Something must be
  // selected, as the selected index picks the entry.
  auto obj = [&] { return editor->Record()["dat"][editor->SelectedIndex()]; };

  // Place leaves the new chest selected, so the tools can act on it at once. BeginMove opens the
  // undo step that both moves below share.
  editor->BeginMove();
  editor->MoveSelected({1.234f, 2.0f});
  editor->MoveSelected({1.26f, 1.971f});  // one drag, one undo step
  // The points are absolute positions, not offsets: only the last one counts, 1.26 giving "1.3"
  // and 1.971 + 0.42 = 2.391 giving "2.4".
  EXPECT_EQ(obj()["pos"]["x"], "1.3");
  EXPECT_EQ(obj()["pos"]["y"], "2.4");
  states.push_back(editor->Record());

  editor->RotateSelected(1);
  EXPECT_EQ(obj()["rot"]["z"], "15");
  // One step is 15 degrees and the angle wraps into the range from 0: 15 - 30 = -15 is stored as
  // 345.
  editor->RotateSelected(-2);
  EXPECT_EQ(obj()["rot"]["z"], "345");
  states.push_back(editor->Record());

  editor->ScaleSelected(3);
  EXPECT_EQ(obj()["scl"]["x"], "1.3");
  EXPECT_EQ(obj()["scl"]["y"], "1.3");
  // One step is a tenth, so 1.3 - 3.0 would give -1.7; the scale stops at 0.1 instead of reaching
  // zero or flipping sign.
  editor->ScaleSelected(-30);
  EXPECT_EQ(obj()["scl"]["x"], "0.1") << "never below one step";
  states.push_back(editor->Record());

  editor->MirrorSelected();
  // Mirroring is a half turn about y, so the scale stays positive.
  EXPECT_EQ(obj()["rot"]["y"], "180");
  states.push_back(editor->Record());

  ASSERT_NE(editor->CopySelected(), nullptr);
  JsonRecord r = editor->Record();
  ASSERT_EQ(r["dat"].size(), 2u);
  EXPECT_EQ(editor->SelectedIndex(), 1);
  EXPECT_FLOAT_EQ(Num(r["dat"][1]["pos"]["x"]), Num(r["dat"][0]["pos"]["x"]) + LevelEditor::kCopyOffset);
  EXPECT_EQ(r["dat"][1]["rot"], r["dat"][0]["rot"]);
  EXPECT_EQ(r["dat"][1]["scl"], r["dat"][0]["scl"]);
  states.push_back(r);

  // Records are relative to the level root but SelectAt takes a world point, so the root's -0.42
  // has to be added back to y. The copy was selected until now.
  editor->SelectAt({Num(r["dat"][0]["pos"]["x"]), Num(r["dat"][0]["pos"]["y"]) - 0.42f});
  EXPECT_EQ(editor->SelectedIndex(), 0);
  editor->DeleteSelected();
  EXPECT_EQ(editor->Record()["dat"].size(), 1u);
  states.push_back(editor->Record());

  // Rotate, rotate, scale, scale count as steps of their own: undo walks every step back.
  std::vector<std::string> seen;
  while (editor->CanUndo()) {
    editor->Undo();
    seen.push_back(editor->Record().dump());
  }
  EXPECT_EQ(editor->Record()["dat"].size(), 0u) << "back to before the chest was placed";
  // The last state is left out because seen is filled only after an undo, and the state undo
  // starts from never enters it.
  for (size_t i = 0; i + 1 < states.size(); ++i)
    EXPECT_NE(std::find(seen.begin(), seen.end(), states[i].dump()), seen.end()) << states[i].dump();
  while (editor->CanRedo()) editor->Redo();
  EXPECT_EQ(editor->Record().dump(), states.back().dump());
  // A new edit after an undo drops the redo steps.
  editor->Undo();
  // A point with no object under it clears the selection.
  editor->SelectAt({10, 10});
  EXPECT_EQ(editor->Selected(), nullptr);
  ASSERT_NE(editor->Place("Chest", {0, 0}), nullptr);
  EXPECT_FALSE(editor->CanRedo());
}

TEST_F(LevelEditorTest, WhatDoesNotBuildIsListedAndKeptAndWhatCannotBeSavedIsRefused) {
  const JsonRecord record = JsonRecord::parse(R"({"lvn":"9","cdw":"Coin","ntg":"0","arq":"0","dt":"0","dat":[
      {"obn":"Wall","pos":{"x":"0","y":"1","z":"0"}},
      {"obn":"NoSuchThing","pos":{"x":"1","y":"1","z":"0"}},
      {"obn":"Torch","pos":{"x":"2","y":"1","z":"0"}},
      {"obn":"Wall","pos":{"x":"0","y":"2","z":"0"},"zzz":"kept?"}]})");
  editor->OpenRecord(record, "Lv_900");
  ASSERT_EQ(editor->Unbuilt().size(), 2u);
  EXPECT_NE(editor->Unbuilt()[0].find("dat[1] (NoSuchThing)"), std::string::npos);
  EXPECT_NE(editor->Unbuilt()[1].find("dat[2] (Torch)"), std::string::npos);
  EXPECT_EQ(editor->Unwritable(), std::vector<std::string>{"dat[3].zzz"});
  JsonRecord out = editor->Record();
  EXPECT_EQ(out["lvn"], "9");
  // Entries that did not build stay at their old index, so the positions named in messages still
  // match the file. The next two checks compare them whole: they are carried over as they were,
  // with no defaults filled in.
  ASSERT_EQ(out["dat"].size(), 4u);
  EXPECT_EQ(out["dat"][1], record["dat"][1]);
  EXPECT_EQ(out["dat"][2], record["dat"][2]);

  const fs::path file = File("Lv_900.json");
  auto first = editor->Save(file.string());
  ASSERT_TRUE(first.saved);
  // A key the editor cannot write does not stop the save; it is dropped and reported in lost.
  EXPECT_EQ(first.lost, std::vector<std::string>{"dat[3].zzz"});
  const std::string before = ReadFile(file);

  // The linter's errors stop a save; the file stays as it was.
  LevelEditor::SetLinter([](const std::string&) { return std::vector<std::string>{"dat[0]: bad"}; });
  // The rotation makes the edit differ from the file, so a save that wrote despite the linter's
  // error would show in the byte comparison.
  editor->Select(editor->Objects()[0]);
  editor->RotateSelected(1);
  auto linted = editor->Save(file.string());
  EXPECT_FALSE(linted.saved);
  EXPECT_EQ(linted.problems, std::vector<std::string>{"dat[0]: bad"});
  EXPECT_EQ(ReadFile(file), before);
  // With the linter gone, the next refusal has to come from the editor's own check.
  LevelEditor::SetLinter(nullptr);

  // A non-finite transform is never written.
  editor->Objects()[1]->transform().SetPosition({std::numeric_limits<float>::quiet_NaN(), 0, 0});
  auto nan = editor->Save(file.string());
  EXPECT_FALSE(nan.saved);
  ASSERT_EQ(nan.problems.size(), 1u);
  EXPECT_NE(nan.problems[0].find("dat[1]"), std::string::npos);
  EXPECT_EQ(ReadFile(file), before);
}

TEST_F(LevelEditorTest, AnUnreadableRecordOpensAnEmptyLevel) {
  // This is a valid JSON value of the wrong type, a plain string, so there is nothing to parse and
  // no object to read. The editor must still end up with a level that can be edited.
  editor->OpenRecord(JsonRecord("not a level"), "Lv_bad");
  EXPECT_NE(editor->Level(), nullptr);
  EXPECT_TRUE(editor->Objects().empty());
  EXPECT_NE(editor->Place("Wall", {0, 0}), nullptr);
  EXPECT_EQ(editor->Place("NoSuchThing", {0, 0}), nullptr);
  // The failed Place added nothing; the wall is the only entry.
  EXPECT_EQ(editor->Record()["dat"].size(), 1u);
}

// A kind's own keys, read from its record and stepped through the loader: the slider's speed, the
// pin's length, a rope's anchor; undo gives each back; its place, its kind and what is not a number stay.
TEST_F(LevelEditorTest, KeysOfTheSelectedObjectStepAndRebuildAndUndo) {
  ASSERT_TRUE(editor->Open(8));
  game::ObjectInGame* slider = nullptr;
  for (game::ObjectInGame* o : editor->Objects())
    if (o->resourceName == "SliderBar") slider = o;
  ASSERT_NE(slider, nullptr);
  editor->Select(slider);
  // The index is remembered rather than the pointer, because StepKey rebuilds through the loader
  // and the old object may be gone.
  const int index = editor->SelectedIndex();
  const auto keys = editor->SelectedKeys();
  auto value = [&](const std::string& path) -> std::string {
    for (const auto& k : editor->SelectedKeys())
      if (k.path == path) return k.value;
    return "<none>";
  };
  for (const auto& k : keys) {
    // A search from position 0 returns 0 only when the path starts with "pos", so pos.x, pos.y and
    // pos.z are all ruled out.
    EXPECT_NE(k.path.rfind("pos", 0), 0u) << "the tools move it: " << k.path;
    EXPECT_NE(k.path, "obn");
  }
  // The steps below count from this shipped value, so a different one ends the test here.
  ASSERT_EQ(value("spm"), "5");
  const std::string before = editor->Record().dump();

  ASSERT_TRUE(editor->StepKey("spm", 1));
  EXPECT_EQ(editor->SelectedIndex(), index) << "the selection is kept through the rebuild";
  EXPECT_EQ(value("spm"), "6");
  ASSERT_TRUE(editor->StepKey("siz.x", -0.1f));
  ASSERT_TRUE(editor->StepKey("siz.x", -0.1f));
  // Two steps of -0.1 lead from 2.3 to 2.1. The text must not show float residue such as
  // 2.0999999.
  EXPECT_EQ(value("siz.x"), "2.1") << "tenths add up to the number they look like";
  // Three undos for three steps: repeated steps on the same key are not merged.
  ASSERT_TRUE(editor->Undo());
  ASSERT_TRUE(editor->Undo());
  ASSERT_TRUE(editor->Undo());
  EXPECT_EQ(editor->Record().dump(), before);

  // The refused paths cover the kind, keys that the move and rotate tools own, a missing key, an
  // empty path, and siz, which is an object and not a number. Each must return false and leave the
  // record alone.
  for (const char* refused : {"obn", "pos.x", "rot.z", "no.such.key", "", "siz"})
    EXPECT_FALSE(editor->StepKey(refused, 1)) << refused;
  EXPECT_EQ(editor->Record().dump(), before);
  editor->Select(nullptr);
  EXPECT_TRUE(editor->SelectedKeys().empty());
  EXPECT_FALSE(editor->StepKey("spm", 1));
}

}  // namespace
