/*
 * Builds a level record into live scene objects, edits those objects directly and reads the record
 * back from them, so between edits the objects hold the current state. Build replaces the whole
 * root; opening, undo, redo, StepKey and the return from play all go through it, so object
 * pointers taken before such a call no longer hold. envelope_ carries what lies outside the object
 * list and kept_ the entries that have no object; Record joins them with the objects. selected_ is
 * an index into Objects(), not into the record.
 */
#include "game/editor/LevelEditor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/core/Layers.h"
#include "engine/resources/Resources.h"
#include "game/core/Logs.h"
#include "game/data/LevelHardData.h"
#include "game/level/JsonDefined.h"
#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"

namespace game {

namespace {

// A function-local static exists from its first use, so SetLinter works however early it is
// called. Until then the function is empty and Save skips the lint.
LevelEditor::Linter& TheLinter() {
  static LevelEditor::Linter linter;
  return linter;
}

// Rounds to the nearest multiple: 0.26 at step 0.1 gives 3 steps, so 0.3. Four decimals are kept,
// so a step must not need more.
float Snap(float v, float step) {
  float r = std::round(v / step) * step;
  // Written as the shortest text: 0.30000001 would read back, but "0.3" is what the author meant.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", double(r));
  r = std::strtof(buf, nullptr);
  // -0.04 at step 0.1 rounds to -0, which equals 0 and is returned as plain 0.
  return r == 0 ? 0.0f : r;
}

// Three digits are the minimum width: 3 gives "Lv_003", 1000 gives "Lv_1000".
std::string AssetName(int number) {
  char name[16];
  std::snprintf(name, sizeof name, "Lv_%03d", number);
  return name;
}

}  // namespace

void LevelEditor::SetLinter(Linter linter) { TheLinter() = std::move(linter); }

std::vector<std::string> LevelEditor::Palette() {
  namespace fs = std::filesystem;
  std::vector<std::string> out;
  std::error_code ec;
  const fs::path dir = fs::path(engine::Assets::Root()) / "ObjectIngame";
  // Errors go to ec, so a missing folder gives an empty palette instead of an exception. Directory
  // order is unspecified, hence the sort afterwards.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".json") out.push_back(it->path().stem().string());
  std::sort(out.begin(), out.end());
  return out;
}

// ---- opening ----

bool LevelEditor::Open(int levelNumber) {
  JsonRecord record = JsonRecord::object();
  bool ok = true;
  levelNumber_ = levelNumber;
  std::string name = levelNumber > 0 ? AssetName(levelNumber) : "Lv_new";
  const std::string path = "LevelsHardData/" + name;
  if (levelNumber > 0 && engine::Resources::Exists(path)) {
    auto asset = LevelHardData::Load(path);
    const std::string text = asset ? asset->OutputData() : std::string();
    // The depth is measured on the text before it is parsed. Too deep a text becomes a null
    // record, which fails the object check below as a malformed one does.
    record = LevelData::NestingDepth(text) > LevelData::kMaxRecordDepth ? JsonRecord()
                                                                        : JsonRecord::parse(text, nullptr, false);
    if (!record.is_object()) {
      Logs::LogError("[LevelEditor] " + name + ": the level record cannot be read; an empty level is open");
      record = JsonRecord::object();
      ok = false;
    }
  }
  if (!record.contains(JsonDefined::ConditionWin)) record[JsonDefined::ConditionWin] = "Princess";
  if (!record.contains(JsonDefined::Data)) record[JsonDefined::Data] = JsonRecord::array();
  OpenRecord(record, name);
  return ok;
}

void LevelEditor::OpenRecord(const JsonRecord& record, const std::string& name) {
  levelName_ = name;
  // The snapshots belong to the level open before; undoing into them would bring its objects into
  // this one.
  undo_.clear();
  redo_.clear();
  envelope_ = record.is_object() ? record : JsonRecord::object();
  // The object list is left out because Record writes it anew from the objects and kept_.
  envelope_.erase(JsonDefined::Data);
  // Build must come before the Record call below, which reads the level back from the objects made
  // here.
  Build(record);
  // Named now, before anything is saved: what the writer would drop.
  unwritable_ = LevelWriter::LostKeys(record, Record());
  for (const std::string& k : unwritable_) Logs::LogWarning("[LevelEditor] not written back: " + k);
}

void LevelEditor::Build(const JsonRecord& record) {
  if (engine::GameObject* old = root_.Get()) engine::DestroyImmediate(old);
  // The old index means nothing for the new objects; callers that keep a selection set it again
  // after Build.
  selected_ = -1;
  kept_.clear();
  unbuilt_.clear();
  LevelHardData asset;
  asset.name = levelName_;
  asset.InputData(record.dump());
  asset.Preload();
  // The edit stands still: nothing falls or walks until Play, from the first frame on.
  if (!playing_ && engine::Time::timeScale() != 0) {
    // The running scale is remembered for Play. The test for non-zero keeps a second Build from
    // replacing it with the 0 set here.
    timeScale_ = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
  }
  engine::GameObject* root = engine::GameObject::Create(kEditRootName);
  root_ = root;
  auto* level = root->AddComponent<LevelData>();
  level->LoadLevelData(asset);
  // The root moves only after loading, since the record's positions are those of a level at the
  // origin; the objects move along with it.
  root->transform().SetPosition(LevelManager::kLevelPosition);
  // Which entries built: the placed objects follow the record's order, each naming its template.
  const std::vector<ObjectInGame*> placed = LevelWriter::PlacedObjects(*level);
  size_t next = 0;
  const JsonRecord& dat = ObjectInGame::Get(record, JsonDefined::Data);
  if (!dat.is_array()) return;
  for (size_t i = 0; i < dat.size(); ++i) {
    const std::string obn = ObjectInGame::GetText(dat[i], JsonDefined::ObjectName);
    // Both lists are walked together. For entries A, Ghost, B and placed objects A, B, the first
    // matches, Ghost differs from B and is kept with index 1, and the third matches B.
    if (next < placed.size() && placed[next]->resourceName == obn) {
      ++next;
      continue;
    }
    kept_.push_back({i, dat[i]});
    const bool exists = !obn.empty() && engine::Resources::Exists(LevelData::PathObject + obn);
    unbuilt_.push_back("dat[" + std::to_string(i) + "] (" + (obn.empty() ? "no obn" : obn) + "): " +
                       (exists ? "not built in play (kept as it is)" : "no such template (kept as it is)"));
  }
  for (const std::string& u : unbuilt_) Logs::LogWarning("[LevelEditor] " + u);
}

LevelData* LevelEditor::Level() const {
  engine::GameObject* r = root_.Get();
  return r ? r->GetComponent<LevelData>() : nullptr;
}

std::vector<ObjectInGame*> LevelEditor::Objects() const {
  LevelData* level = Level();
  return level ? LevelWriter::PlacedObjects(*level) : std::vector<ObjectInGame*>{};
}

// With no level built the answer is the envelope alone, without an object list.
JsonRecord LevelEditor::Record() {
  LevelData* level = Level();
  if (!level) return envelope_;
  return LevelWriter::Record(*level, envelope_, kept_);
}

// Record positions are relative to the level's root, world points are not; ToWorld is the inverse.
engine::Vec2 LevelEditor::ToRecord(engine::Vec2 world) const {
  return {world.x - LevelManager::kLevelPosition.x, world.y - LevelManager::kLevelPosition.y};
}

engine::Vec2 LevelEditor::ToWorld(engine::Vec2 record) const {
  return {record.x + LevelManager::kLevelPosition.x, record.y + LevelManager::kLevelPosition.y};
}

// ---- edits ----

void LevelEditor::Push() {
  // Must run before the change, while Record still describes the old state. A new edit ends the
  // redo line, whose snapshots follow from a state that has been left.
  undo_.push_back({Record(), selected_});
  redo_.clear();
}

void LevelEditor::Restore(const Snapshot& s) {
  envelope_ = s.record;
  envelope_.erase(JsonDefined::Data);
  Build(s.record);
  // Build clears the selection, so it is put back afterwards, and only if that many objects were
  // built.
  const int count = int(Objects().size());
  selected_ = s.selected < count ? s.selected : -1;
}

std::string LevelEditor::Goal() const { return ObjectInGame::GetText(envelope_, JsonDefined::ConditionWin); }

std::string LevelEditor::CycleGoal() {
  static const char* const kGoals[] = {"Princess", "Enemy", "Chest", "Coin"};
  const std::string now = Goal();
  size_t next = 0;
  // "Coin" wraps round to "Princess", and a goal not in the list also goes to "Princess", as next
  // stays 0.
  for (size_t i = 0; i < std::size(kGoals); ++i)
    if (now == kGoals[i]) next = (i + 1) % std::size(kGoals);
  Push();
  envelope_[JsonDefined::ConditionWin] = kGoals[next];
  int enemies = 0;
  if (next == 1) {
    // Counted by name in the record: two Golbin and one Bug give "3". For the other goals the
    // target is written as "0".
    const JsonRecord record = Record();
    const JsonRecord& dat = ObjectInGame::Get(record, JsonDefined::Data);
    for (const JsonRecord& o : dat.is_array() ? dat : JsonRecord::array()) {
      const std::string obn = ObjectInGame::GetText(o, JsonDefined::ObjectName);
      enemies += obn == "Golbin" || obn == "GolbinArcher" || obn == "Bug";
    }
  }
  envelope_[JsonDefined::TargetNumber] = std::to_string(enemies);
  // The record is written from what the level runs with.
  if (LevelData* level = Level()) {
    Condition c;
    if (LevelHardData::ConditionFromName(kGoals[next], c)) level->condition = c;
    level->target = enemies;
  }
  return kGoals[next];
}

namespace {

// SelectedKeys hides these keys and StepKey refuses them; both ask here, so the two agree.
bool IsEdited(const std::string& key) {
  return key == JsonDefined::ObjectName || key == "pos" || key == "rot" || key == "scl";
}

// Takes JSON numbers and strings that are a number to their last character: "1.5" passes, "1.5x",
// "" and "inf" do not. out may have been written even when the answer is false.
bool NumberIn(const JsonRecord& v, float& out) {
  if (v.is_number()) {
    out = v.get<float>();
    return std::isfinite(out);
  }
  if (!v.is_string()) return false;
  const std::string& s = v.get_ref<const std::string&>();
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  return !s.empty() && end && *end == 0 && std::isfinite(out);
}

// Adds one key for each plain value, so an empty object or list adds none. The tools' own keys are
// skipped only at the top level: a "pos" inside a list entry is still shown.
void Flatten(const JsonRecord& v, const std::string& path, std::vector<LevelEditor::Key>& out) {
  if (v.is_object()) {
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (path.empty() && IsEdited(it.key())) continue;
      Flatten(it.value(), path.empty() ? it.key() : path + "." + it.key(), out);
    }
  } else if (v.is_array()) {
    for (size_t i = 0; i < v.size(); ++i) Flatten(v[i], path + "[" + std::to_string(i) + "]", out);
  } else {
    float f = 0;
    out.push_back({path, v.is_string() ? v.get<std::string>() : v.dump(), NumberIn(v, f)});
  }
}

// The value at "a.b[2].c", or null.
JsonRecord* At(JsonRecord& root, const std::string& path) {
  // Follows the path piece by piece: "rps[1].siz" takes the key "rps", then index 1, skips the dot
  // and takes "siz". A piece that does not fit the value it meets ends the walk with null.
  JsonRecord* at = &root;
  size_t i = 0;
  while (i < path.size() && at) {
    if (path[i] == '.') {
      ++i;
      continue;
    }
    if (path[i] == '[') {
      const size_t close = path.find(']', i);
      if (close == std::string::npos || !at->is_array()) return nullptr;
      const size_t index = size_t(std::strtoul(path.c_str() + i + 1, nullptr, 10));
      if (index >= at->size()) return nullptr;
      at = &(*at)[index];
      i = close + 1;
      continue;
    }
    const size_t end = path.find_first_of(".[", i);
    const std::string key = path.substr(i, end == std::string::npos ? std::string::npos : end - i);
    // contains is asked first because operator[] on a changeable object would insert the missing
    // key.
    if (!at->is_object() || !at->contains(key)) return nullptr;
    at = &(*at)[key];
    i = end == std::string::npos ? path.size() : end;
  }
  return at;
}

}  // namespace

int LevelEditor::SelectedEntry() const {
  if (selected_ < 0) return -1;
  const int total = int(Objects().size() + kept_.size());
  int placed = -1;
  // Counts the entries that are not kept ones until the selected object is reached. With three
  // entries, the middle one kept, selected_ 1 gives entry 2.
  for (int i = 0; i < total; ++i) {
    const bool kept = std::any_of(kept_.begin(), kept_.end(), [i](const LevelWriter::Kept& k) { return int(k.index) == i; });
    if (!kept && ++placed == selected_) return i;
  }
  return -1;
}

std::vector<LevelEditor::Key> LevelEditor::SelectedKeys() {
  std::vector<Key> out;
  const int entry = SelectedEntry();
  // Taken from a record written now, so the values include every edit since the level was opened.
  const JsonRecord record = Record();
  const JsonRecord& dat = ObjectInGame::Get(record, JsonDefined::Data);
  if (entry >= 0 && dat.is_array() && size_t(entry) < dat.size()) Flatten(dat[size_t(entry)], "", out);
  return out;
}

bool LevelEditor::StepKey(const std::string& path, float delta) {
  const int entry = SelectedEntry();
  JsonRecord record = Record();
  JsonRecord* dat = record.contains(JsonDefined::Data) ? &record[JsonDefined::Data] : nullptr;
  if (entry < 0 || !dat || !dat->is_array() || size_t(entry) >= dat->size() || path.empty()) return false;
  const std::string top = path.substr(0, path.find_first_of(".["));
  // value points into the local record, so changing it leaves the live level alone until Build.
  JsonRecord* value = IsEdited(top) ? nullptr : At((*dat)[size_t(entry)], path);
  float now = 0;
  if (!value || !NumberIn(*value, now)) return false;
  // Thousandths, so that steps of a tenth add up to the number they look like.
  const float next = std::round((now + delta) * 1000.0f) / 1000.0f;
  // Pushed only after all checks, so a refused step leaves no undo entry. The snapshot comes from
  // the objects, which do not have the new value yet.
  Push();
  *value = ObjectInGame::NumberText(next);
  // Build resets selected_, so the index is carried across by hand.
  const int keep = selected_;
  Build(record);
  const int count = int(Objects().size());
  selected_ = keep < count ? keep : -1;
  return true;
}

bool LevelEditor::Undo() {
  if (undo_.empty()) return false;
  // The present state is saved for Redo before Restore replaces the objects it is read from.
  redo_.push_back({Record(), selected_});
  Snapshot s = std::move(undo_.back());
  undo_.pop_back();
  Restore(s);
  return true;
}

bool LevelEditor::Redo() {
  if (redo_.empty()) return false;
  // Added directly, not through Push, which would clear the redo entries still to come.
  undo_.push_back({Record(), selected_});
  Snapshot s = std::move(redo_.back());
  redo_.pop_back();
  Restore(s);
  return true;
}

// Makes an object in the level without a snapshot or a selection; Place and CopySelected see to
// both. Null means that nothing was left in the scene.
ObjectInGame* LevelEditor::Spawn(const std::string& kind, const JsonRecord* record) {
  LevelData* level = Level();
  if (!level || kind.empty()) return nullptr;
  const std::string path = LevelData::PathObject + kind;
  if (!engine::Resources::Exists(path)) return nullptr;
  engine::GameObject* go = engine::Resources::Instantiate(path);
  if (!go) return nullptr;
  auto* obj = go->GetComponent<ObjectInGame>();
  if (!obj) {
    engine::DestroyImmediate(go);
    return nullptr;
  }
  // Build compares this name with the entry's, and CopySelected makes its copy from it.
  obj->resourceName = kind;
  // As the loader does: the record applies while the object is still at the root of the scene.
  if (record) engine::Engine::SafeCall("LoadData", obj, [&] { obj->LoadData(*record); });
  go->transform().SetParent(&level->ObjectContainer()->transform(), true);
  return obj;
}

ObjectInGame* LevelEditor::Place(const std::string& kind, engine::Vec2 world) {
  const std::string path = LevelData::PathObject + kind;
  if (!Level() || !engine::Resources::Exists(path)) return nullptr;
  Push();
  ObjectInGame* obj = Spawn(kind, nullptr);
  if (!obj) {
    // Nothing was added, so the snapshot goes again; otherwise one Undo would appear to do
    // nothing.
    undo_.pop_back();
    return nullptr;
  }
  const engine::Vec2 at = ToRecord(world);
  const engine::Vec3 root = LevelManager::kLevelPosition;
  // The template's depth stays: pins sit in front of what they hold.
  const float z = obj->transform().position().z;
  // Snapped in record coordinates and then moved by the root, so the numbers saved are multiples
  // of kSnap wherever the level stands.
  obj->transform().SetPosition({Snap(at.x, kSnap) + root.x, Snap(at.y, kSnap) + root.y, z});
  Select(obj);
  return obj;
}

// Null, or an object that is not among the placed ones, clears the selection.
void LevelEditor::Select(ObjectInGame* obj) {
  selected_ = -1;
  const auto all = Objects();
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i] == obj) selected_ = int(i);
}

// Looked up by index on each call because Build replaces the objects; a stored pointer would not
// survive an undo.
ObjectInGame* LevelEditor::Selected() const {
  const auto all = Objects();
  return selected_ >= 0 && selected_ < int(all.size()) ? all[selected_] : nullptr;
}

ObjectInGame* LevelEditor::SelectAt(engine::Vec2 world) {
  const auto all = Objects();
  engine::GameObject* container = Level() ? Level()->ObjectContainer() : nullptr;
  ObjectInGame* best = nullptr;
  float bestDistance = 0;
  // Nearness is measured to the object's origin, not to the collider that was hit; on a tie the
  // first one stays.
  auto consider = [&](ObjectInGame* obj) {
    const engine::Vec3 p = obj->transform().position();
    const float d = std::hypot(p.x - world.x, p.y - world.y);
    if (!best || d < bestDistance) {
      best = obj;
      bestDistance = d;
    }
  };
  for (engine::Collider2D* c : engine::Physics2D::OverlapPointAll(world, engine::Layers::kAll)) {
    // The collider may sit on a part of the object, so the walk climbs until the parent is the
    // container. Colliders outside the level end at a root without a parent and are skipped.
    engine::Transform* t = &c->transform();
    while (t && t->parent() && t->parent()->gameObject() != container) t = t->parent();
    if (!t || !t->parent()) continue;
    if (auto* obj = t->gameObject()->GetComponent<ObjectInGame>())
      if (std::find(all.begin(), all.end(), obj) != all.end()) consider(obj);
  }
  // Origins count only when no placed object's collider was hit, which lets an object without a
  // collider be picked.
  if (!best)
    for (ObjectInGame* obj : all) {
      const engine::Vec3 p = obj->transform().position();
      if (std::hypot(p.x - world.x, p.y - world.y) <= 0.5f) consider(obj);
    }
  Select(best);
  return best;
}

// MoveSelected takes no snapshot of its own, so a whole drag is undone in one step.
void LevelEditor::BeginMove() {
  if (Selected()) Push();
}

void LevelEditor::MoveSelected(engine::Vec2 world) {
  ObjectInGame* obj = Selected();
  if (!obj) return;
  const engine::Vec2 at = ToRecord(world);
  const engine::Vec3 root = LevelManager::kLevelPosition;
  const float z = obj->transform().position().z;
  obj->transform().SetPosition({Snap(at.x, kSnap) + root.x, Snap(at.y, kSnap) + root.y, z});
}

void LevelEditor::RotateSelected(int steps) {
  ObjectInGame* obj = Selected();
  if (!obj || steps == 0) return;
  Push();
  engine::Vec3 e = obj->transform().eulerAngles();
  // The old angle is snapped before the step: 350 becomes 345, one step gives 360, and that wraps
  // to 0. From 0, one step back gives -15, so 345.
  float z = Snap(e.z, kRotateStep) + kRotateStep * float(steps);
  z = std::fmod(z, 360.0f);
  if (z < 0) z += 360.0f;
  e.z = Snap(z, kRotateStep) >= 360.0f ? 0.0f : Snap(z, kRotateStep);
  obj->transform().SetEulerAngles(e);
}

void LevelEditor::ScaleSelected(int steps) {
  ObjectInGame* obj = Selected();
  if (!obj || steps == 0) return;
  engine::Transform& t = obj->transform();
  engine::Vec3 s = t.localScale();
  auto step = [&](float v) {
    const float sign = v < 0 ? -1.0f : 1.0f;
    // The step works on the size without its sign, so -0.5 grows to -0.6. The floor of kScaleStep
    // keeps the scale from reaching zero or flipping.
    const float m = std::max(kScaleStep, Snap(std::fabs(v), kScaleStep) + kScaleStep * float(steps));
    return sign * Snap(m, kScaleStep);
  };
  const engine::Vec3 next{step(s.x), step(s.y), s.z};
  // At the floor a step down changes nothing, and no undo entry is made for it.
  if (next.x == s.x && next.y == s.y) return;
  Push();
  t.SetLocalScale(next);
}

void LevelEditor::MirrorSelected() {
  ObjectInGame* obj = Selected();
  if (!obj) return;
  Push();
  // A mirrored object faces the other way: a turn about the vertical axis, as characters face.
  engine::Vec3 e = obj->transform().eulerAngles();
  // A yaw from 90 up to but not including 270 turns to 0, any other to 180: 170 gives 0 and 30
  // gives 180. fabs makes -180 count as 180, so a second mirror turns it back.
  e.y = std::fabs(std::fmod(e.y, 360.0f)) >= 90.0f && std::fabs(std::fmod(e.y, 360.0f)) < 270.0f ? 0.0f : 180.0f;
  obj->transform().SetEulerAngles(e);
}

ObjectInGame* LevelEditor::CopySelected() {
  ObjectInGame* obj = Selected();
  if (!obj) return nullptr;
  const std::string kind = obj->resourceName.empty() ? obj->name() : obj->resourceName;
  // The original's record as a level at the origin holds it (ropes and hung parts included).
  engine::Transform& levelRoot = Level()->transform();
  levelRoot.SetPosition({0, 0, 0});
  JsonRecord record = obj->ToJsonData();
  // The root is put back before Push, so the snapshot is taken with the level in its usual place.
  levelRoot.SetPosition(LevelManager::kLevelPosition);
  Push();
  ObjectInGame* copy = Spawn(kind, &record);
  if (!copy) {
    undo_.pop_back();
    return nullptr;
  }
  // LoadData placed it as at the origin; the level root stands elsewhere. Moving the root moves its ropes
  // and hung parts along.
  const engine::Vec3 p = copy->transform().position();
  // The offset is added unsnapped: the copy of an object at record x 1 lands at x 1.5 with the
  // same y.
  copy->transform().SetPosition({p.x + LevelManager::kLevelPosition.x + kCopyOffset,
                                 p.y + LevelManager::kLevelPosition.y, p.z});
  Select(copy);
  return copy;
}

void LevelEditor::DeleteSelected() {
  ObjectInGame* obj = Selected();
  if (!obj) return;
  Push();
  // Destroyed at once, so that the next Objects or Record call no longer finds it.
  engine::DestroyImmediate(obj->gameObject());
  selected_ = -1;
}

// ---- play ----

void LevelEditor::Play() {
  if (playing_ || !Level()) return;
  // Taken before the root is destroyed, and held apart from undo_ so that playing adds no undo
  // step.
  beforePlay_ = {Record(), selected_};
  if (engine::GameObject* r = root_.Get()) engine::DestroyImmediate(r);
  // Set before time runs again, because Update stops time whenever playing_ is false.
  playing_ = true;
  engine::Time::SetTimeScale(timeScale_ > 0 ? timeScale_ : 1.0f);
  if (LevelManager* m = LevelManager::Instance()) m->LoadLevelRecord(beforePlay_.record.dump(), 0, levelName_);
}

void LevelEditor::StopPlay() {
  if (!playing_) return;
  // Cleared before Restore, whose Build stops time only while playing_ is false.
  playing_ = false;
  if (LevelManager* m = LevelManager::Instance()) m->Clear();
  Restore(beforePlay_);
}

// ---- save ----

std::string LevelEditor::SavePath(bool toAssets, const std::string& dataDir) const {
  const std::string base = toAssets ? engine::Assets::Root() : dataDir;
  return (std::filesystem::path(base) / "LevelsHardData" / (levelName_ + ".json")).string();
}

LevelEditor::SaveResult LevelEditor::Save(const std::string& path) {
  SaveResult r;
  r.path = path;
  LevelData* level = Level();
  if (!level) {
    r.problems.push_back("no level is open");
    return r;
  }
  r.problems = LevelWriter::NonFinite(*level);
  for (std::string& p : r.problems) p += ": a position, angle or scale is not a finite number";
  const JsonRecord record = Record();
  // These were found when the level was opened; they are reported but do not stop the save.
  r.lost = unwritable_;
  if (TheLinter()) {
    auto lint = TheLinter()(record.dump());
    r.problems.insert(r.problems.end(), lint.begin(), lint.end());
  }
  // The problems of both checks are gathered before this test, so the author sees them together; a
  // single one is enough to leave the file unwritten.
  if (!r.problems.empty()) {
    for (const std::string& p : r.problems) Logs::LogError("[LevelEditor] not saved: " + p);
    return r;
  }
  std::string error;
  if (!LevelWriter::SaveFile(path, LevelWriter::AssetText(record, levelName_), error)) {
    r.problems.push_back(error);
    Logs::LogError("[LevelEditor] not saved: " + error);
    return r;
  }
  r.saved = true;
  Logs::Log("[LevelEditor] saved " + path);
  return r;
}

// ---- frames ----

void LevelEditor::Update() {
  // The edit stands still: nothing falls or walks until Play.
  if (!playing_ && engine::Time::timeScale() != 0) {
    // Other code may have started time again since Build; its scale becomes the one Play goes back
    // to.
    timeScale_ = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
  }
}

void LevelEditor::OnDestroy() {
  // Time is given back only if it stands still in the edit; during play the current scale is left
  // as it is.
  if (!playing_ && engine::Time::timeScale() == 0) engine::Time::SetTimeScale(timeScale_ > 0 ? timeScale_ : 1.0f);
  // The level's root is an object of its own, not a child of the editor's, so it has to be removed
  // here.
  if (engine::GameObject* r = root_.Get()) engine::Destroy(r);
}

}  // namespace game
