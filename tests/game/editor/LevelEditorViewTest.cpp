// The editor's screen driven as an author would: the palette through Add, a tap on the level places,
// a press and drag moves with snapping, the outline follows the selection, Play and back.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/editor/EditorSolve.h"
#include "game/editor/LevelEditor.h"
#include "game/editor/LevelEditorView.h"
#include "support/LevelHarness.h"

namespace {

using game::LevelEditorView;

// Drives a live editor view for level 8 inside a test harness and checks the outcome in three
// places: the view's own state, the model behind it and the JSON record the model writes. Buttons
// are clicked through their path under the canvas, while taps and drags go through the harness in
// world coordinates. The view works frame by frame, so the tests run a frame before reading the
// outline, labels or solver status. The last test needs no scene and feeds plain text to the
// solver's report parsers.
class LevelEditorViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.ok()) << h.error();
    // The tests lean on what level 8 holds: one goblin, a Sword and a SliderBar. The folder has a
    // fixed name under the system temp directory, so successive runs share it.
    view = LevelEditorView::Create(8, false, (std::filesystem::temp_directory_path() / "pt_editor_view").string());
    h.Frames(2);
  }
  void Click(const std::string& path) {
    engine::Transform* t = view->transform().Find("EditorCanvas/" + path);
    // A fatal assertion in a helper leaves only the helper; the calling test carries on after a
    // failed Click.
    ASSERT_NE(t, nullptr) << path;
    auto* b = t->gameObject()->GetComponent<engine::Button>();
    ASSERT_NE(b, nullptr) << path;
    b->Click();
    h.Frames(1);
  }
  size_t OutlinePoints() {
    engine::Transform* t = view->transform().Find("SelectionOutline");
    // A missing outline object and an outline without points both read as 0.
    return t ? t->gameObject()->GetComponent<engine::LineRenderer>()->positions.size() : 0;
  }

  pttest::LevelHarness h;
  LevelEditorView* view = nullptr;
};

TEST_F(LevelEditorViewTest, PaletteTapPlacesAndADragMovesWithSnapping) {
  game::LevelEditor* e = view->Editor();
  // Also the index of the object placed next, since a new object is appended to "dat"; the undo
  // check below relies on that.
  const size_t before = e->Objects().size();
  ASSERT_GT(before, 0u);
  EXPECT_FALSE(view->PaletteShown());
  EXPECT_EQ(OutlinePoints(), 0u);

  Click("Add");
  EXPECT_TRUE(view->PaletteShown());
  Click("Palette/Kind_Golbin");
  EXPECT_EQ(view->Armed(), "Golbin");
  EXPECT_FALSE(view->PaletteShown());
  h.Tap({1.0f, 2.58f});
  ASSERT_EQ(e->Objects().size(), before + 1);
  game::ObjectInGame* golbin = e->Selected();
  ASSERT_NE(golbin, nullptr);
  EXPECT_EQ(golbin->resourceName, "Golbin");
  EXPECT_TRUE(view->Armed().empty());
  h.Frames(1);
  EXPECT_EQ(OutlinePoints(), 4u);

  // Grab it a little off its origin and drag: it keeps the grab offset, snapped to 0.1 in the record.
  const engine::Vec3 p = golbin->transform().position();
  // The grab point is (0.05, 0.1) off the origin, so the whole drag moves the object by (-0.78,
  // -0.62). In x, 1 - 0.78 = 0.22 snaps to 0.2; without the grab offset it would be 0.27 and snap
  // to 0.3. In y, the expected 2.4 fits a level root at -0.42: 2.58 + 0.42 = 3.0 in the record,
  // and 3.0 - 0.62 = 2.38.
  h.Press({p.x + 0.05f, p.y + 0.1f});
  h.MoveTo({p.x - 0.66f, p.y - 0.3f});
  h.MoveTo({p.x - 0.73f, p.y - 0.52f});
  h.Release({p.x - 0.73f, p.y - 0.52f});
  const auto record = e->Record();
  const auto& placed = record["dat"][e->SelectedIndex()];
  EXPECT_EQ(placed["obn"], "Golbin");
  EXPECT_EQ(placed["pos"]["x"], "0.2");
  EXPECT_EQ(placed["pos"]["y"], "2.4");
  Click("Undo");
  EXPECT_EQ(e->Record()["dat"][before]["pos"]["x"], "1") << "one drag, one undo";

  const std::string edit = e->Record().dump();
  Click("Play");
  EXPECT_TRUE(e->IsPlaying());
  EXPECT_EQ(OutlinePoints(), 0u);
  h.Seconds(1);
  Click("Play");
  EXPECT_FALSE(e->IsPlaying());
  // Compared as text, so a second of play must leave no trace in the edited record.
  EXPECT_EQ(e->Record().dump(), edit);
}

// Solve runs the solver on the edit as it is (not as saved) in a process of its own; the frames go on.
TEST_F(LevelEditorViewTest, SolveReportsTheEditAndGoalCyclesWithUndo) {
  game::LevelEditor* e = view->Editor();
  EXPECT_EQ(e->Goal(), "Princess");
  Click("Goal");
  EXPECT_EQ(e->Goal(), "Enemy");
  EXPECT_EQ(e->Record()["ntg"], "1") << "level 8 has one goblin";
  Click("Undo");
  EXPECT_EQ(e->Goal(), "Princess");

  Click("Solve");
  ASSERT_TRUE(view->Solving()) << view->Status();
  // One deadline of 120 seconds covers both solver runs in this test.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (view->Solving() && std::chrono::steady_clock::now() < end) {
    h.Frames(1);
    // The pause leaves processor time to the solver process while the frames keep polling for its
    // result.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  h.Frames(1);
  ASSERT_FALSE(view->Solving());
  // rfind with position 0 matches at the start only, so this is a "starts with" test.
  EXPECT_EQ(view->Status().rfind("Lv_008: win ", 0), 0u) << view->Status();
  EXPECT_NE(view->Status().find("| lose "), std::string::npos) << view->Status();
  EXPECT_NE(view->Status().find("a random player wins"), std::string::npos) << view->Status();

  // Without the goblin's sword nothing is won any more; the solver says so about the edit.
  for (game::ObjectInGame* o : e->Objects())
    if (o->resourceName == "Sword") e->Select(o);
  ASSERT_NE(e->Selected(), nullptr);
  e->DeleteSelected();
  Click("Solve");
  while (view->Solving() && std::chrono::steady_clock::now() < end) {
    h.Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  h.Frames(1);
  // The dash stands where the winning pins would be listed.
  EXPECT_EQ(view->Status().rfind("Lv_008: win - |", 0), 0u) << view->Status();
  EXPECT_NE(view->Status().find("a random player wins 0 %"), std::string::npos) << view->Status();
}

TEST_F(LevelEditorViewTest, TheKeyPanelStepsTheSelectedObjectsNumbers) {
  game::LevelEditor* e = view->Editor();
  Click("Keys");
  ASSERT_TRUE(view->KeysShown());
  h.Frames(1);
  EXPECT_NE(view->transform().Find("EditorCanvas/KeyPanel/None"), nullptr) << "nothing selected yet";
  for (game::ObjectInGame* o : e->Objects())
    if (o->resourceName == "SliderBar") e->Select(o);
  h.Frames(1);
  // The row of "spm" and its "+1".
  const auto keys = e->SelectedKeys();
  // One past the last row means "not found", which the assertion after the loop catches.
  size_t row = keys.size();
  for (size_t i = 0; i < keys.size(); ++i)
    if (keys[i].path == "spm") row = i;
  ASSERT_LT(row, keys.size());
  // The panel numbers its rows in the order of SelectedKeys, so the same index names the button
  // and the label.
  Click("KeyPanel/Step" + std::to_string(row) + "_3");
  EXPECT_EQ(e->SelectedKeys()[row].value, "6");
  h.Frames(1);
  engine::Transform* label = view->transform().Find("EditorCanvas/KeyPanel/Key" + std::to_string(row));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->gameObject()->GetComponent<engine::Text>()->text, "spm = 6") << "the panel follows the edit";
  const std::string dir = std::string(PT_BINARY_DIR) + "/screenshots";
  std::filesystem::create_directories(dir);
  // Checks only that the picture could be written; its content is not compared.
  EXPECT_TRUE(h.Screenshot(dir + "/editor_keys.png"));
  Click("Keys");
  h.Frames(1);
  EXPECT_EQ(view->transform().Find("EditorCanvas/KeyPanel"), nullptr);
}

TEST(EditorSolveReport, TheReportLineAndTheRandomPlayersShareAreThisLevels) {
  const char* curve =
      "# level record win loss undecided how\n"
      "Lv_0031 aa 0.9 0.1 0 exact\n"
      "Lv_003 58c2e77cbfdb5e06 0.250 0.667 0.083 exact\n"
      "Lv_004 bb 1 0 0 exact\n";
  // Lv_0031 stands first on purpose: matching by prefix would return 0.9 instead of the third
  // column of Lv_003.
  EXPECT_DOUBLE_EQ(game::EditorSolve::CurveWinShare(curve, "Lv_003"), 0.25);
  EXPECT_DOUBLE_EQ(game::EditorSolve::CurveWinShare(curve, "Lv_005"), 0) << "not in the file";
  EXPECT_DOUBLE_EQ(game::EditorSolve::CurveWinShare("Lv_003 x 7 0 0\n", "Lv_003"), 0) << "not a share";
  EXPECT_EQ(game::EditorSolve::ReportLine("x\nLv_003: win pin0 | lose pin1\n", "Lv_003"), "Lv_003: win pin0 | lose pin1");
  EXPECT_EQ(game::EditorSolve::ReportLine("Lv_0031: win\n", "Lv_003"), "");
}

}  // namespace
