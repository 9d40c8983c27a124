#pragma once
// The level harness: boots the real game headless (temporary preference database, every engine system,
// the project's layers) into the level scene (the level camera and the level manager, no logo, no menus),
// loads a level by number or from a record literal, drives the pointer at world or screen points,
// advances time on the fixed clock, and reads state and the level's events.
//
//   pttest::LevelHarness h;
//   ASSERT_TRUE(h.ok()) << h.error();
//   ASSERT_TRUE(h.LoadRecord(R"({"cdw":"Princess","arq":1,"dat":[{"obn":"PullBar","pos":{"x":"0","y":"1"}}]})"));
//   h.Tap({0.4f, 0.58f});
//   h.Seconds(1);
//   EXPECT_EQ(h.events().movePlayer.size(), 1u);
//
// Positions in records are those of a level built at the origin; the manager then places the level root
// at (0, -0.42), so world points of a loaded level are the record's plus that offset (Level() does it).
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/core/EventDispatcher.h"
#include "game/data/LevelHardData.h"
#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"
#include "support/GameHarness.h"

namespace pttest {

// Every level event raised while it lives, in order.
class LevelEvents {
 public:
  std::vector<game::EventKey::StartNewLevel> startNewLevel;
  int loadGameFinished = 0;
  std::vector<game::EventKey::ActiveObject> activeObject;
  std::vector<game::EventKey::MovePlayer> movePlayer;
  std::vector<game::EventKey::EndGame> endGame;
  std::vector<game::EventKey::ShowResult> showResult;
  std::vector<game::EventKey::IQChanged> iqChanged;
  int immuneActive = 0;

  LevelEvents() {
    auto& d = game::EventDispatcher::Instance();
    d.AddListener<game::EventKey::StartNewLevel>(this, &LevelEvents::OnStart);
    d.AddListener<game::EventKey::LoadGameFinished>(this, &LevelEvents::OnLoaded);
    d.AddListener<game::EventKey::ActiveObject>(this, &LevelEvents::OnActive);
    d.AddListener<game::EventKey::MovePlayer>(this, &LevelEvents::OnMove);
    d.AddListener<game::EventKey::EndGame>(this, &LevelEvents::OnEnd);
    d.AddListener<game::EventKey::ShowResult>(this, &LevelEvents::OnResult);
    d.AddListener<game::EventKey::IQChanged>(this, &LevelEvents::OnIQ);
    d.AddListener<game::EventKey::ImmuneActive>(this, &LevelEvents::OnImmune);
  }
  ~LevelEvents() {
    auto& d = game::EventDispatcher::Instance();
    d.RemoveListener<game::EventKey::StartNewLevel>(this, &LevelEvents::OnStart);
    d.RemoveListener<game::EventKey::LoadGameFinished>(this, &LevelEvents::OnLoaded);
    d.RemoveListener<game::EventKey::ActiveObject>(this, &LevelEvents::OnActive);
    d.RemoveListener<game::EventKey::MovePlayer>(this, &LevelEvents::OnMove);
    d.RemoveListener<game::EventKey::EndGame>(this, &LevelEvents::OnEnd);
    d.RemoveListener<game::EventKey::ShowResult>(this, &LevelEvents::OnResult);
    d.RemoveListener<game::EventKey::IQChanged>(this, &LevelEvents::OnIQ);
    d.RemoveListener<game::EventKey::ImmuneActive>(this, &LevelEvents::OnImmune);
  }
  LevelEvents(const LevelEvents&) = delete;
  LevelEvents& operator=(const LevelEvents&) = delete;

  void Clear() {
    startNewLevel.clear();
    loadGameFinished = 0;
    activeObject.clear();
    movePlayer.clear();
    endGame.clear();
    showResult.clear();
    iqChanged.clear();
    immuneActive = 0;
  }

 private:
  void OnStart(const game::EventKey::StartNewLevel& e) { startNewLevel.push_back(e); }
  void OnLoaded() { ++loadGameFinished; }
  void OnActive(const game::EventKey::ActiveObject& e) { activeObject.push_back(e); }
  void OnMove(const game::EventKey::MovePlayer& e) { movePlayer.push_back(e); }
  void OnEnd(const game::EventKey::EndGame& e) { endGame.push_back(e); }
  void OnResult(const game::EventKey::ShowResult& e) { showResult.push_back(e); }
  void OnIQ(const game::EventKey::IQChanged& e) { iqChanged.push_back(e); }
  void OnImmune() { ++immuneActive; }
};

class LevelHarness {
 public:
  explicit LevelHarness(int width = 540, int height = 960, const std::string& dataDir = "")
      : game_("level", width, height, dataDir) {
    if (!game_.ok()) return;
    events_ = std::make_unique<LevelEvents>();
    // Boot, the manager and the camera wake and start.
    game_.Frames(1);
  }
  ~LevelHarness() {
    events_.reset();
    game::LevelManager::ResetLinks();
  }
  LevelHarness(const LevelHarness&) = delete;
  LevelHarness& operator=(const LevelHarness&) = delete;

  bool ok() const { return game_.ok(); }
  const std::string& error() const { return game_.error(); }
  GameHarness& game() { return game_; }
  engine::Engine& engine() { return game_.engine(); }
  LevelEvents& events() { return *events_; }
  game::LevelManager& manager() { return *game::LevelManager::Instance(); }

  // ---- loading ----
  // Level N as the player counts it (asset Lv_00N), as the level select would start it.
  bool LoadLevel(int number) {
    manager().LoadLevel(number - 1, false, true);
    return level() != nullptr;
  }
  bool LoadRecord(const std::string& record, int index = 0) {
    manager().LoadLevelRecord(record, index);
    return level() != nullptr;
  }
  bool LoadRecordJson(const nlohmann::ordered_json& record, int index = 0) { return LoadRecord(record.dump(), index); }
  // The replay button: the current level again.
  void Replay() { manager().LoadLevel(-1, true, false); }
  // A level root built from the record at the origin, outside the manager, before its first frame
  // (record round trips). The caller owns it; it goes with the scene.
  game::LevelData* BuildAtOrigin(const std::string& record, const std::string& name = "Lv_fixture") {
    game::LevelHardData asset;
    asset.name = name;
    asset.InputData(record);
    asset.Preload();
    engine::GameObject* root = engine::GameObject::Create(name);
    auto* data = root->AddComponent<game::LevelData>();
    data->LoadLevelData(asset);
    return data;
  }

  // ---- state ----
  game::LevelData* level() { return manager().curLvlGO.Get(); }
  engine::GameObject* root() {
    game::LevelData* d = level();
    return d ? d->gameObject() : nullptr;
  }
  // The placed objects, in record order.
  std::vector<engine::GameObject*> Objects() {
    std::vector<engine::GameObject*> out;
    if (game::LevelData* d = level())
      for (engine::Transform* t : d->ObjectContainer()->transform().children()) out.push_back(t->gameObject());
    return out;
  }
  template <class T>
  std::vector<T*> FindAll() {
    engine::GameObject* r = root();
    return r ? r->GetComponentsInChildren<T>(true) : std::vector<T*>{};
  }
  template <class T>
  T* Find(size_t nth = 0) {
    auto all = FindAll<T>();
    return nth < all.size() ? all[nth] : nullptr;
  }
  engine::GameObject* ObjectNamed(const std::string& name) {
    for (engine::GameObject* go : Objects())
      if (go->name() == name) return go;
    return nullptr;
  }
  // A record position (level built at the origin) as a world point of the loaded level.
  static engine::Vec2 Level(engine::Vec2 recordPoint) {
    return {recordPoint.x + game::LevelManager::kLevelPosition.x, recordPoint.y + game::LevelManager::kLevelPosition.y};
  }

  // ---- time ----
  void Frames(long n) { game_.Frames(n); }
  void Seconds(double s) { game_.Seconds(s); }
  template <class Pred>
  long FramesUntil(Pred pred, long maxFrames) {
    return game_.FramesUntil(pred, maxFrames);
  }

  // ---- pointer (the primary pointer; events reach the game on the next frame) ----
  engine::Vec2 ToScreen(engine::Vec2 world) {
    engine::Camera* cam = engine::Camera::main();
    return cam ? cam->WorldToScreenPoint({world.x, world.y, 0}) : world;
  }
  void PressScreen(engine::Vec2 screen) { Send(engine::PointerInput::Kind::Down, screen); }
  void MoveScreen(engine::Vec2 screen) { Send(engine::PointerInput::Kind::Move, screen); }
  void ReleaseScreen(engine::Vec2 screen) { Send(engine::PointerInput::Kind::Up, screen); }
  void TapScreen(engine::Vec2 screen) {
    PressScreen(screen);
    ReleaseScreen(screen);
  }
  void Press(engine::Vec2 world) { PressScreen(ToScreen(world)); }
  void MoveTo(engine::Vec2 world) { MoveScreen(ToScreen(world)); }
  void Release(engine::Vec2 world) { ReleaseScreen(ToScreen(world)); }
  // Press, one frame, release, one frame.
  void Tap(engine::Vec2 world) { TapScreen(ToScreen(world)); }
  // Press at from, one move per frame along the line for `seconds`, release at to.
  void Swipe(engine::Vec2 from, engine::Vec2 to, float seconds = 0.1f) {
    Press(from);
    const long steps = std::max(1L, long(seconds * 60.0f + 0.5f));
    for (long i = 1; i <= steps; ++i) MoveTo(engine::Vec2::Lerp(from, to, float(i) / float(steps)));
    Release(to);
  }

  bool Screenshot(const std::string& path) { return game_.Screenshot(path); }

 private:
  void Send(engine::PointerInput::Kind kind, engine::Vec2 screen) {
    engine::PointerInput ev;
    ev.kind = kind;
    ev.id = 0;
    ev.screen = screen;
    engine::Input::Inject(ev);
    game_.Frames(1);
  }

  GameHarness game_;
  std::unique_ptr<LevelEvents> events_;
};

}  // namespace pttest
