/*
 * Puts the level editor on screen and turns taps and drags into calls on the LevelEditor component
 * of the same game object. BuildScreen describes the UI as a JSON tree, instantiates it in one go,
 * then finds the buttons by node path and attaches listeners, so node names are the link between
 * layout and actions. Update polls the solver and handles the pointer; LateUpdate then brings the
 * key panel and the selection outline in line with the editor's current state. Widgets are kept as
 * handles and tested before use, because the key panel comes and goes while the view lives.
 */
#include "game/editor/LevelEditorView.h"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/editor/EditorSolve.h"
#include "game/editor/LevelEditor.h"
#include "game/level/LevelData.h"

namespace game {

namespace {

using Json = nlohmann::json;

constexpr float kToolbarHeight = 150;  // canvas units at the bottom
constexpr float kPaletteColumn = 250;  // canvas units; two columns at the left
constexpr float kPaletteRow = 56;
constexpr int kPaletteRows = 26;
// Two columns plus a margin of 6 on either side: 2 * 250 + 12 = 512.
constexpr float kPaletteWidth = 2 * kPaletteColumn + 12;

// Both anchors are the same point, so sizeDelta is the element's full size and pos is its offset
// from that point.
Json Rect(Json anchor, Json pos, Json size) {
  Json r = Json::object();
  r["type"] = "RectTransform";
  r["anchorMin"] = anchor;
  r["anchorMax"] = anchor;
  r["anchoredPosition"] = pos;
  r["sizeDelta"] = size;
  return r;
}

Json Node(const std::string& name, Json components) {
  Json n = Json::object();
  n["name"] = name;
  n["components"] = std::move(components);
  return n;
}

// Component 0 is the rect and component 1 the text. BuildScreen and RefreshKeys rely on that order
// when they replace the rect or set the alignment.
Json Label(const std::string& text, float fontSize, const std::string& name = "Label") {
  Json rect = Json::object();
  rect["type"] = "RectTransform";
  rect["anchorMin"] = Json::array({0, 0});
  rect["anchorMax"] = Json::array({1, 1});
  // The anchors stretch the label over its parent, so the size is relative: 8 units narrower, the
  // same height.
  rect["sizeDelta"] = Json::array({-8, 0});
  Json t = Json::object();
  t["type"] = "Text";
  t["text"] = text;
  t["fontSize"] = fontSize;
  t["color"] = "#ffffff";
  // The label lies over its button; as a raycast target it would take the tap meant for the
  // button.
  t["raycastTarget"] = false;
  t["outlineWidth"] = 4;
  t["outlineColor"] = "#2b1d14";
  return Node(name, Json::array({rect, t}));
}

// The name becomes a part of the path by which the listener is attached later, and the text sits
// in a child called "Label", which is how the Play caption is found.
Json ButtonJson(const std::string& name, const std::string& text, Json anchor, Json pos, Json size,
                const std::string& sprite, float fontSize) {
  Json image = Json::object();
  image["type"] = "Image";
  image["sprite"] = sprite;
  image["imageType"] = "Sliced";
  image["sliceBorder"] = 30;
  Json button = Json::object();
  button["type"] = "Button";
  Json n = Node(name, Json::array({Rect(anchor, pos, size), image, button}));
  n["children"] = Json::array({Label(text, fontSize)});
  return n;
}

// A full-width or full-height strip of colour.
Json Strip(const std::string& name, Json anchorMin, Json anchorMax, Json pos, Json size, const std::string& color) {
  // Where the two anchors differ, size is added to the span between them: the toolbar runs from x
  // 0 to 1 with width 0 and so fills the screen's width.
  Json rect = Json::object();
  rect["type"] = "RectTransform";
  rect["anchorMin"] = anchorMin;
  rect["anchorMax"] = anchorMax;
  rect["anchoredPosition"] = pos;
  rect["sizeDelta"] = size;
  Json image = Json::object();
  image["type"] = "Image";
  image["color"] = color;
  return Node(name, Json::array({rect, image}));
}

// `name` is the node name that BuildScreen's hooks look up; `label` is just the caption and can
// change freely.
struct Action {
  const char* name;
  const char* label;
};
// The order here is the order on the toolbar, filled row by row with kPerRow buttons in a row. A
// new entry also needs a hook in BuildScreen, or its button does nothing.
const Action kActions[] = {{"Add", "Add"}, {"Undo", "Undo"},     {"Redo", "Redo"},   {"Rotate", "Rotate"}, {"Bigger", "Size +"},
                           {"Smaller", "Size -"}, {"Mirror", "Mirror"}, {"Copy", "Copy"},    {"Delete", "Delete"},
                           {"Goal", "Goal"},     {"Keys", "Keys"},     {"Play", "Play"},     {"Solve", "Solve"},
                           {"Save", "Save"}};
constexpr float kKeyRow = 60;
constexpr int kKeyRows = 14;
constexpr float kKeysWidth = 620;
// Paired by index with kKeyStepLabels, so both arrays must keep the same length and order.
const float kKeySteps[] = {-1, -0.1f, 0.1f, 1};
const char* const kKeyStepLabels[] = {"-1", "-.1", "+.1", "+1"};
constexpr int kPerRow = 7;

}  // namespace

// The status is set last: it needs the opened level for its counts, and the text widget that
// BuildScreen finds.
LevelEditorView* LevelEditorView::Create(int levelNumber, bool saveToAssets, const std::string& dataDir) {
  engine::GameObject* go = engine::GameObject::Create("LevelEditor");
  auto* editor = go->AddComponent<LevelEditor>();
  auto* view = go->AddComponent<LevelEditorView>();
  view->saveToAssets = saveToAssets;
  view->dataDir = dataDir;
  editor->Open(levelNumber);
  view->BuildScreen();
  std::string status = editor->LevelName() + " open";
  if (!editor->Unbuilt().empty()) status += "; not built: " + std::to_string(editor->Unbuilt().size());
  if (!editor->Unwritable().empty()) status += "; keys lost on save: " + std::to_string(editor->Unwritable().size());
  view->SetStatus(status);
  return view;
}

// The constructor and destructor are defined here because the header only forward-declares
// EditorSolve, and unique_ptr needs the complete type to delete it.
LevelEditorView::LevelEditorView() : solve_(std::make_unique<EditorSolve>()) {}
LevelEditorView::~LevelEditorView() = default;

LevelEditor* LevelEditorView::Editor() const { return GetComponent<LevelEditor>(); }

// Starts a solve, or stops the one in progress. The level is handed over as JSON text, and the
// outcome arrives later through Poll in Update.
void LevelEditorView::SolveNow() {
  LevelEditor* e = Editor();
  if (!e || e->IsPlaying()) return;
  if (solve_->Running()) {
    solve_->Cancel();
    SetStatus("solve stopped");
    return;
  }
  std::string error;
  if (solve_->Start(e->Record().dump(), e->LevelNumber(), &error))
    SetStatus("solving " + e->LevelName() + "... (Solve again stops it)");
  else
    SetStatus("cannot solve: " + error);
}

bool LevelEditorView::Solving() const { return solve_->Running(); }

void LevelEditorView::CycleGoal() {
  LevelEditor* e = Editor();
  if (!e || e->IsPlaying()) return;
  SetStatus("goal: " + e->CycleGoal());
}

// Runs once, from Create. If the UI cannot be instantiated it returns early with no canvas and no
// outline; RefreshKeys and LateUpdate test for both.
void LevelEditorView::BuildScreen() {
  Json canvasComp = Json::object();
  canvasComp["type"] = "Canvas";
  canvasComp["sortingOrder"] = 4000;
  Json canvasRect = Json::object();
  canvasRect["type"] = "RectTransform";
  Json canvas = Node("EditorCanvas", Json::array({canvasComp, canvasRect}));
  Json children = Json::array();
  // The toolbar: a strip along the bottom, two rows of buttons.
  children.push_back(Strip("Toolbar", Json::array({0, 0}), Json::array({1, 0}), Json::array({0, kToolbarHeight / 2}),
                           Json::array({0, kToolbarHeight}), "#2b1d14e0"));
  for (size_t i = 0; i < std::size(kActions); ++i) {
    // Integer division picks the row and the remainder the column. Goal is entry 9: column 2, row
    // 1, so x = (2 - 3) * 150 = -150 and y = 150 - 40 - 70 = 40.
    const float col = float(i % kPerRow), row = float(i / kPerRow);
    const std::string name = kActions[i].name;
    const bool green = name == "Play" || name == "Save" || name == "Solve";
    children.push_back(ButtonJson(kActions[i].name, kActions[i].label, Json::array({0.5, 0}),
                                  Json::array({(col - (kPerRow - 1) / 2.0f) * 150, kToolbarHeight - 40 - row * 70}),
                                  Json::array({144, 64}),
                                  green ? "Prefabs/UI/HomePanel/button_green" : "Prefabs/UI/HomePanel/button_orange",
                                  30));
  }
  // The palette: every template, down the left side.
  // The palette: every template, in two columns over the left of the level; shown by Add.
  Json paletteNode = Strip("Palette", Json::array({0, 1}), Json::array({0, 1}),
                           Json::array({kPaletteWidth / 2, -70 - kPaletteRows * kPaletteRow / 2}),
                           Json::array({kPaletteWidth, kPaletteRows * kPaletteRow + 12}), "#2b1d14e8");
  paletteNode["children"] = Json::array();
  const auto palette = LevelEditor::Palette();
  for (size_t i = 0; i < palette.size(); ++i) {
    // Filled down the first column, then the second. Entry 30 gets column 1, row 4: x = 6 + 125 +
    // 250 = 381, y = -6 - 28 - 224 = -258.
    const float col = float(i / kPaletteRows), row = float(i % kPaletteRows);
    paletteNode["children"].push_back(ButtonJson(
        "Kind_" + palette[i], palette[i], Json::array({0, 1}),
        Json::array({6 + kPaletteColumn / 2 + col * kPaletteColumn, -6 - kPaletteRow / 2 - row * kPaletteRow}),
        Json::array({kPaletteColumn - 8, kPaletteRow - 6}), "Prefabs/UI/HomePanel/button_orange", 24));
  }
  children.push_back(paletteNode);
  // The status line.
  Json status = Label("", 30, "Status");
  // Label makes a rect stretched over its parent; here it is swapped for a fixed box at the top
  // centre.
  status["components"][0] =
      Rect(Json::array({0.5, 1}), Json::array({0, -30}), Json::array({1060, 56}));
  children.push_back(status);
  canvas["children"] = children;
  engine::GameObject* ui = engine::Resources::InstantiateJson(canvas, "LevelEditor", gameObject());
  if (!ui) return;
  canvas_ = ui;
  // Paths are relative to the canvas. A path that is not found, or a node without a Button, is
  // skipped silently, so a misspelt name shows up as a dead button.
  auto hook = [&](const std::string& path, std::function<void()> fn) {
    if (engine::Transform* t = ui->transform().Find(path))
      if (auto* b = t->gameObject()->GetComponent<engine::Button>()) b->AddListener(std::move(fn));
  };
  // Listeners capture a handle instead of `this`, so a click that comes after the view is
  // destroyed finds null and does nothing.
  engine::Handle<LevelEditorView> self(this);
  // Takes a plain function pointer, so the lambdas passed to it cannot capture; they get the view
  // as their argument.
  auto with = [self](void (*f)(LevelEditorView&)) {
    return [self, f] {
      if (LevelEditorView* v = self.Get()) f(*v);
    };
  };
  hook("Add", with([](LevelEditorView& v) { v.ShowPalette(!v.PaletteShown()); }));
  hook("Undo", with([](LevelEditorView& v) { v.SetStatus(v.Editor()->Undo() ? "undone" : "nothing to undo"); }));
  hook("Redo", with([](LevelEditorView& v) { v.SetStatus(v.Editor()->Redo() ? "redone" : "nothing to redo"); }));
  hook("Rotate", with([](LevelEditorView& v) { v.Editor()->RotateSelected(1); }));
  hook("Bigger", with([](LevelEditorView& v) { v.Editor()->ScaleSelected(1); }));
  hook("Smaller", with([](LevelEditorView& v) { v.Editor()->ScaleSelected(-1); }));
  hook("Mirror", with([](LevelEditorView& v) { v.Editor()->MirrorSelected(); }));
  hook("Copy", with([](LevelEditorView& v) { v.Editor()->CopySelected(); }));
  hook("Delete", with([](LevelEditorView& v) { v.Editor()->DeleteSelected(); }));
  hook("Play", with([](LevelEditorView& v) { v.TogglePlay(); }));
  hook("Save", with([](LevelEditorView& v) { v.SaveNow(); }));
  hook("Solve", with([](LevelEditorView& v) { v.SolveNow(); }));
  hook("Goal", with([](LevelEditorView& v) { v.CycleGoal(); }));
  hook("Keys", with([](LevelEditorView& v) { v.ShowKeys(!v.KeysShown()); }));
  for (const std::string& kind : palette) {
    // The kind is captured by value because `palette` is a local that is gone when the button is
    // tapped.
    hook("Palette/Kind_" + kind, [self, kind] {
      if (LevelEditorView* v = self.Get()) v->Arm(kind);
    });
  }
  if (engine::Transform* t = ui->transform().Find("Palette")) palette_ = t->gameObject();
  // Must follow the line above, since ShowPalette works through palette_.
  ShowPalette(false);
  if (engine::Transform* t = ui->transform().Find("Status")) status_text_ = t->gameObject()->GetComponent<engine::Text>();
  if (engine::Transform* t = ui->transform().Find("Play/Label")) play_label_ = t->gameObject()->GetComponent<engine::Text>();

  // The selection outline: a closed line drawn over the level.
  engine::GameObject* outline = engine::GameObject::Create("SelectionOutline", gameObject());
  // The outline hangs under the view's own object and not under the canvas, as its points are
  // world positions.
  auto* line = outline->AddComponent<engine::LineRenderer>();
  // The loop draws the closing side, so LateUpdate passes just four corners.
  line->loop = true;
  line->startWidth = line->endWidth = 0.05f;
  line->startColor = line->endColor = engine::Color{1.0f, 0.85f, 0.2f, 1.0f};
  line->sortingOrder = 1000;
  outline_ = outline;
}

void LevelEditorView::ShowKeys(bool on) {
  keysShown_ = on;
  // "-" can equal no signature: those are empty when the panel is hidden and otherwise start with
  // the selected index, such as "3" or "-1".
  keysShownFor_ = "-";  // rebuilt on the next frame
  if (!on)
    if (engine::GameObject* k = keys_.Get()) engine::Destroy(k);
}

// Called each frame, but rebuilds the panel only when its content differs from what is shown.
// Rebuilding here and not in the step listeners also means that a button is not destroyed inside
// its own click.
void LevelEditorView::RefreshKeys() {
  LevelEditor* e = Editor();
  std::vector<LevelEditor::Key> keys;
  if (keysShown_ && e && !e->IsPlaying()) keys = e->SelectedKeys();
  // The signature is the selected index followed by the keys, for example "3|spd=2". Selecting
  // another object or changing a value alters it, and that triggers the rebuild.
  std::string signature = keysShown_ ? std::to_string(e ? e->SelectedIndex() : -1) : "";
  for (const auto& k : keys) signature += "|" + k.path + "=" + k.value;
  if (signature == keysShownFor_) return;
  // Stored before the early returns, so a hidden panel is dealt with once and not again on every
  // frame.
  keysShownFor_ = signature;
  // Removed at once, before the new panel is made under the same canvas.
  if (engine::GameObject* old = keys_.Get()) engine::DestroyImmediate(old);
  if (!keysShown_ || !canvas_.Get()) return;
  Json panel = Strip("KeyPanel", Json::array({1, 1}), Json::array({1, 1}),
                     Json::array({-kKeysWidth / 2, -70 - kKeyRows * kKeyRow / 2}),
                     Json::array({kKeysWidth, kKeyRows * kKeyRow + 12}), "#2b1d14e8");
  panel["children"] = Json::array();
  if (keys.empty()) {
    Json none = Label(e && e->Selected() ? "no keys of its own" : "select an object", 26, "None");
    none["components"][0] = Rect(Json::array({0.5, 1}), Json::array({0, -40}), Json::array({kKeysWidth - 20, 50}));
    panel["children"].push_back(none);
  }
  // Keys past the first kKeyRows get no row. Row 0 is centred at y = -6 - 30 = -36 and row 1 at
  // -96; the step buttons are centred at x = 370, 434, 498 and 562, clear of the label that ends
  // at 335.
  for (size_t i = 0; i < keys.size() && i < size_t(kKeyRows); ++i) {
    const float y = -6 - kKeyRow / 2 - float(i) * kKeyRow;
    Json label = Label(keys[i].path + " = " + keys[i].value, 24, "Key" + std::to_string(i));
    label["components"][0] = Rect(Json::array({0, 1}), Json::array({170, y}), Json::array({330, kKeyRow - 6}));
    label["components"][1]["hAlign"] = "Left";
    panel["children"].push_back(label);
    // A key that is not a number is shown without step buttons.
    if (!keys[i].number) continue;
    for (size_t b = 0; b < std::size(kKeySteps); ++b)
      panel["children"].push_back(ButtonJson("Step" + std::to_string(i) + "_" + std::to_string(b), kKeyStepLabels[b],
                                             Json::array({0, 1}), Json::array({370 + float(b) * 64, y}),
                                             Json::array({60, kKeyRow - 10}), "Prefabs/UI/HomePanel/button_orange", 22));
  }
  engine::GameObject* made = engine::Resources::InstantiateJson(panel, "LevelEditorKeys", canvas_.Get());
  if (!made) return;
  keys_ = made;
  engine::Handle<LevelEditorView> self(this);
  // Repeats the limit and the number test of the loop above, because the names must match:
  // "Step2_3" is the +1 button of the third key.
  for (size_t i = 0; i < keys.size() && i < size_t(kKeyRows); ++i) {
    if (!keys[i].number) continue;
    for (size_t b = 0; b < std::size(kKeySteps); ++b) {
      engine::Transform* t = made->transform().Find("Step" + std::to_string(i) + "_" + std::to_string(b));
      auto* button = t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
      if (!button) continue;
      // The key is remembered by path, not by row, and copied because `keys` ends with this call.
      const std::string path = keys[i].path;
      const float step = kKeySteps[b];
      button->AddListener([self, path, step] {
        LevelEditorView* v = self.Get();
        if (!v) return;
        v->SetStatus(v->Editor()->StepKey(path, step) ? path + " changed" : path + " cannot change");
      });
    }
  }
}

void LevelEditorView::SetStatus(const std::string& text) {
  // Kept apart from the widget, so Status() answers even when there is no text to show it on.
  status_ = text;
  if (engine::Text* t = status_text_.Get()) t->text = text;
}

void LevelEditorView::ShowPalette(bool on) {
  if (engine::GameObject* p = palette_.Get()) p->SetActive(on);
}

bool LevelEditorView::PaletteShown() const {
  engine::GameObject* p = palette_.Get();
  return p && p->activeSelf();
}

void LevelEditorView::Arm(const std::string& kind) {
  // Choosing the kind that is already armed disarms it, which also clears the status line.
  armed_ = armed_ == kind ? std::string() : kind;
  ShowPalette(false);
  SetStatus(armed_.empty() ? "" : "tap the level to place " + armed_);
}

void LevelEditorView::TogglePlay() {
  LevelEditor* e = Editor();
  if (e->IsPlaying()) {
    e->StopPlay();
    SetStatus("back to the edit");
  } else {
    e->Play();
    SetStatus("playing " + e->LevelName());
  }
  // Asks the editor again after the switch, so the caption follows its real state. It names what
  // the next tap does: "Edit" while playing.
  if (engine::Text* t = play_label_.Get()) t->text = e->IsPlaying() ? "Edit" : "Play";
}

void LevelEditorView::SaveNow() {
  LevelEditor* e = Editor();
  if (e->IsPlaying()) return;
  if (!e->Unwritable().empty()) {
    std::string keys;
    for (const std::string& k : e->Unwritable()) keys += (keys.empty() ? "" : ", ") + k;
    SetStatus("not written back: " + keys);
  }
  const auto r = e->Save(e->SavePath(saveToAssets, dataDir));
  // Shows only the first problem, or "?" when the save failed without listing one.
  SetStatus(r.saved ? "saved " + r.path : "not saved: " + (r.problems.empty() ? std::string("?") : r.problems[0]));
}

// Asks about the UI as a whole, so a tap on the palette or the key panel does not also place or
// select something in the level behind it.
bool LevelEditorView::OverToolbar(engine::Vec2 screen) const { return engine::EventSystem::IsPointerOverUI(screen); }

void LevelEditorView::Update() {
  EditorSolve::Outcome solved;
  // Polled before the check for play mode below, so a solve that ends during play is still
  // reported.
  if (solve_->Poll(solved)) {
    char share[48];
    // randomWin is a fraction: 0.25 is shown as "25 %".
    std::snprintf(share, sizeof share, "; a random player wins %.0f %%", solved.randomWin * 100);
    SetStatus(solved.ok ? solved.line + share : "solve failed: " + solved.error);
  }
  LevelEditor* e = Editor();
  if (!e || e->IsPlaying()) return;
  const engine::Vec2 screen = engine::Input::mousePosition();
  const engine::Vec3 w = engine::Input::ScreenToWorld(screen);
  const engine::Vec2 world{w.x, w.y};
  if (engine::Input::GetMouseButtonDown(0) && !OverToolbar(screen)) {
    if (!armed_.empty()) {
      if (e->Place(armed_, world))
        SetStatus("placed " + armed_);
      else
        SetStatus("cannot place " + armed_);
      // Cleared whether or not Place succeeded: one choice from the palette is good for one tap.
      armed_.clear();
      dragging_ = false;
    } else if (ObjectInGame* obj = e->SelectAt(world)) {
      const engine::Vec3 p = obj->transform().position();
      // The offset keeps the object from jumping to the pointer. Grabbed at x 2.5 with its origin
      // at 2.0, the offset is 0.5, and moving the pointer to 3.5 puts the object at 3.0.
      grab_ = {world.x - p.x, world.y - p.y};
      dragging_ = true;
      // Called once per press on an object, ahead of the MoveSelected calls of that drag.
      e->BeginMove();
      SetStatus(obj->resourceName.empty() ? obj->name() : obj->resourceName);
    } else {
      dragging_ = false;
      SetStatus("");
    }
  } else if (dragging_ && engine::Input::GetMouseButton(0)) {
    // The target is computed from the pointer's current position, not added up from frame to
    // frame, so a drag gathers no drift.
    e->MoveSelected({world.x - grab_.x, world.y - grab_.y});
  }
  if (engine::Input::GetMouseButtonUp(0)) dragging_ = false;
}

// Runs after Update, so the panel and the outline show this frame's selection and position.
void LevelEditorView::LateUpdate() {
  RefreshKeys();
  auto* line = outline_.Get() ? outline_.Get()->GetComponent<engine::LineRenderer>() : nullptr;
  if (!line) return;
  LevelEditor* e = Editor();
  ObjectInGame* obj = e && !e->IsPlaying() ? e->Selected() : nullptr;
  if (!obj) {
    line->SetPositions({});
    return;
  }
  // Round what the object draws, or a small square at its origin when it draws nothing.
  float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  // The box starts inside out, with its minimum above its maximum, and each sprite widens it. If
  // no sprite does, x0 stays greater than x1, which is the test for the fallback below.
  for (engine::SpriteRenderer* s : obj->GetComponentsInChildren<engine::SpriteRenderer>()) {
    const engine::Vec2 size = s->LocalSize();
    const engine::Vec3 scale = s->transform().lossyScale();
    const engine::Vec3 c = s->transform().position();
    // fabs is needed because a mirrored object can have a negative scale, which would turn the
    // extents around.
    const float hw = std::fabs(size.x * scale.x) / 2, hh = std::fabs(size.y * scale.y) / 2;
    const float r = std::max(hw, hh);
    // A turned sprite is given a square with its longer half side instead of exact corners. Half
    // sizes 2 and 1 at 90 degrees give 2 by 2, while at 0 or 180 degrees they stay 2 by 1.
    const bool turned = std::fmod(std::fabs(s->transform().eulerAngles().z), 180.0f) > 1.0f;
    const float ex = turned ? r : hw, ey = turned ? r : hh;
    x0 = std::min(x0, c.x - ex), x1 = std::max(x1, c.x + ex);
    y0 = std::min(y0, c.y - ey), y1 = std::max(y1, c.y + ey);
  }
  const engine::Vec3 p = obj->transform().position();
  if (x0 > x1) x0 = p.x - 0.25f, x1 = p.x + 0.25f, y0 = p.y - 0.25f, y1 = p.y + 0.25f;
  const float z = -5;
  line->SetPositions({{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}});
}

}  // namespace game
