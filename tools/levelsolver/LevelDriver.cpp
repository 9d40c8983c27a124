/*
 * Plays an order of actions on a level by running the real game without drawing and feeding it
 * pointer events. Play goes through Boot, then Act and Settle per action, then a last wait for the
 * decision, then Shutdown. Boot collects the level's pins, ropes, sliders and fans into lists, and
 * the index of an action refers to those lists. The game keeps process-wide state, which is reset
 * around each run so that one order cannot influence the next; for the same reason two drivers
 * cannot have a game running at once.
 */
#include "tools/levelsolver/LevelDriver.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "game/app/AutoplayLevel.h"
#include "game/app/GameApp.h"
#include "game/core/Bootstrap.h"
#include "game/core/SingletonRegistry.h"
#include "game/data/SaverData.h"
#include "game/hazards/Fan.h"
#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"
#include "game/level/PullBar.h"
#include "game/level/Rope.h"
#include "game/level/SliderBar.h"
#include "game/level/SubSliderBar.h"

namespace tools {

namespace {

// A fixed date, so nothing that reads the day changes between orders.
constexpr int64_t kFixedDate = 1767225600;  // 2026-01-01 00:00 UTC

// Clears what the game keeps outside the runtime: singletons, bootstrap, saved data, the open
// preference store and the level manager's links. Boot calls it before starting a game and
// Shutdown after the runtime is gone.
void ResetGameGlobals() {
  game::SingletonRegistry::ResetAll();
  game::Bootstrap::ResetForTests();
  game::SaverData::Reset();
  engine::Preferences::Main().Close();
  game::LevelManager::ResetLinks();
}

// FNV-1a over the eight bytes of v, lowest byte first. The result depends on the order of the
// calls, so StateHash has to feed its values in a fixed sequence. A value of -1 goes in as eight
// 0xff bytes.
void Mix(uint64_t& h, int64_t v) {
  for (int i = 0; i < 8; ++i) {
    h ^= uint64_t(v >> (8 * i)) & 0xffu;
    h *= 1099511628211ull;
  }
}
// Rounds to the nearest tenth and gives it as a whole number: 1.26 becomes 13 and -0.34 becomes
// -3. Two positions just either side of a rounding edge still differ.
int64_t Tenth(float v) { return std::llround(double(v) * 10.0); }

// The throwaway data folder of one driver. Every order rewrites the preference store, and each write
// waits for the disk: in memory (/dev/shm) where there is one, else the temporary folder.
std::string ScratchFolder() {
  std::error_code ec;
  std::filesystem::path base = "/dev/shm";
  // The folder may exist and yet refuse writes, so both are asked.
  if (!std::filesystem::is_directory(base, ec) || access(base.c_str(), W_OK) != 0)
    base = std::filesystem::temp_directory_path(ec);
  std::string pattern = (base / "levelsolver-XXXXXX").string();
  // mkdtemp fills in the X's in place and creates the folder, so drivers running side by side get
  // different ones. If it fails here, the temporary folder is tried next.
  if (char* made = mkdtemp(pattern.data())) return made;
  pattern = (std::filesystem::temp_directory_path(ec) / "levelsolver-XXXXXX").string();
  char* made = mkdtemp(pattern.data());
  return made ? made : pattern;
}

}  // namespace

// The running game and what was found in its level. The lists hold handles, and the code asks Get
// again at each use, since an object may be gone by then. presses and fanPresses run parallel to
// sliders and fans.
struct LevelDriver::Impl {
  int level = 0;
  DriverOptions options;
  std::string dataDir;
  std::unique_ptr<engine::Runtime> runtime;
  double levelStart = 0;
  std::vector<engine::Handle<game::PullBar>> pins;
  std::vector<engine::Handle<game::Rope>> ropes;
  std::vector<engine::Handle<game::SliderBar>> sliders;
  std::vector<engine::Handle<game::Fan>> fans;
  std::vector<int> presses;     // per slider, this order
  std::vector<int> fanPresses;  // per fan, this order

  // Borrowed from the caller of TimeFrames, so it has to outlive the timing; null means frames are
  // not timed.
  std::vector<double>* frameTimes = nullptr;

  engine::Engine& engine() { return runtime->engine(); }
  // Untimed frames go to the runtime in one call. When timed they are run one by one, so that each
  // gets its own entry.
  void Frames(long n) {
    if (!frameTimes) return runtime->StepFrames(n);
    for (long i = 0; i < n; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      runtime->StepFrames(1);
      frameTimes->push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
  }
  double Now() const { return runtime ? runtime->engine().time().time : 0; }
  game::LevelManager* manager() const { return game::LevelManager::Instance(); }

  // Without a main camera the world point is handed back unchanged.
  engine::Vec2 ToScreen(engine::Vec2 world) const {
    engine::Camera* cam = engine::Camera::main();
    return cam ? cam->WorldToScreenPoint({world.x, world.y, 0}) : world;
  }
  bool OnScreen(engine::Vec2 world) const {
    engine::Vec2 s = ToScreen(world);
    engine::Renderer* r = runtime->renderer();
    // Points that are not finite are refused before the range test. The upper edges are exclusive:
    // at a width of 90, x runs from 0 to just under 90.
    if (!r || !std::isfinite(s.x) || !std::isfinite(s.y)) return false;
    return s.x >= 0 && s.y >= 0 && s.x < float(r->Width()) && s.y < float(r->Height());
  }
  // Where a press would go, as the pointer would route it (the UI first, then the world).
  engine::GameObject* PickAt(engine::Vec2 world) const {
    if (!OnScreen(world)) return nullptr;
    // A point covered by the UI answers null, because the press would go to the UI and not reach
    // the object behind it.
    if (engine::EventSystem::RaycastUI(ToScreen(world))) return nullptr;
    return engine::EventSystem::PickWorld(world);
  }
  // Runs one frame after the event, so the game handles it before the next is injected. A tap
  // therefore puts down and up in separate frames and takes two frames of game time.
  void Send(engine::PointerInput::Kind kind, engine::Vec2 world) {
    engine::PointerInput ev;
    ev.kind = kind;
    ev.id = 0;
    ev.screen = ToScreen(world);
    engine::Input::Inject(ev);
    Frames(1);
  }

  // The pointer path a press takes, limited to the screen.
  game::autoplay::Finger Finger() const {
    game::autoplay::Finger f;
    f.pick = [this](engine::Vec2 w) { return PickAt(w); };
    f.onScreen = [this](engine::Vec2 w) { return OnScreen(w); };
    return f;
  }
  bool PinPoint(game::PullBar* pin, engine::Vec2& out) const { return game::autoplay::PinPoint(pin, Finger(), out); }
  bool SliderPoint(game::SliderBar* slider, engine::Vec2& out) const {
    return game::autoplay::SliderPoint(slider, Finger(), out);
  }
  bool FanPoint(game::Fan* fan, engine::Vec2& out) const { return game::autoplay::FanPoint(fan, Finger(), out); }
  // Objects that are gone stay in the list as null, so that position j still means rope j.
  std::vector<game::Rope*> Ropes() const {
    std::vector<game::Rope*> out;
    for (auto& h : ropes) out.push_back(h.Get());
    return out;
  }
  bool RopeSwipe(size_t index, engine::Vec2& from, engine::Vec2& to) const {
    return game::autoplay::RopeSwipe(Ropes(), index, Finger(), from, to);
  }

  // Hands the level, pins and sliders to the autoplay test together with both speed limits.
  // Without a level the root is null.
  bool Moving() const {
    std::vector<game::PullBar*> ps;
    for (auto& h : pins) ps.push_back(h.Get());
    std::vector<game::SliderBar*> ss;
    for (auto& h : sliders) ss.push_back(h.Get());
    game::LevelData* level = manager() ? manager()->curLvlGO.Get() : nullptr;
    return game::autoplay::LevelMoving(level ? level->gameObject() : nullptr, ps, ss,
                                       {options.settleSpeed, options.liquidSettleSpeed});
  }
};

// Creates the data folder but starts no game; that waits for Boot.
LevelDriver::LevelDriver(int levelNumber, DriverOptions options) : impl_(std::make_unique<Impl>()) {
  impl_->level = levelNumber;
  impl_->options = std::move(options);
  impl_->dataDir = ScratchFolder();
}

// The game is stopped first, as it keeps its preference store in the folder that is then deleted.
LevelDriver::~LevelDriver() {
  Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(impl_->dataDir, ec);
}

// May be called repeatedly: without a runtime it returns at once. The handles are dropped while
// their objects still exist, then the runtime goes, then the globals, and last the real clock
// comes back. The data folder stays for the next Boot.
void LevelDriver::Shutdown() {
  if (!impl_->runtime) return;
  impl_->pins.clear();
  impl_->ropes.clear();
  impl_->sliders.clear();
  impl_->fans.clear();
  impl_->runtime->Shutdown();
  impl_->runtime.reset();
  ResetGameGlobals();
  engine::Device::SetClockOverride(std::nullopt);
}

bool LevelDriver::Boot(std::string* error) {
  Shutdown();
  Impl& m = *impl_;
  ResetGameGlobals();
  // Every order starts from a player who never played: a fresh preference store.
  std::error_code ec;
  std::filesystem::remove_all(m.dataDir, ec);
  std::filesystem::create_directories(m.dataDir, ec);
  engine::Device::SetClockOverride(kFixedDate);

  engine::RuntimeOptions o;
  o.headless = true;
  o.seed = m.options.seed;
  o.audio = false;
  o.drawing = false;  // nothing needs to be seen while solving
  o.width = m.options.width;
  o.height = m.options.height;
  m.runtime = std::make_unique<engine::Runtime>();
  std::string why;
  // The game has not started yet, so dropping the runtime is enough here; the later failures go
  // through Shutdown.
  if (!m.runtime->Init(o, &why)) {
    if (error) *error = why;
    m.runtime.reset();
    return false;
  }
  game::GameOptions go;
  go.dataDir = m.dataDir;
  go.assetsDir = m.options.assetsDir;
  go.onlineServices = false;
  // A level asset is started by its number. A given record needs the bare level scene instead,
  // into which it is loaded below.
  if (m.options.record.empty())
    go.level = m.level;
  else
    go.startScene = "level";
  if (!game::GameApp::Start(*m.runtime, go, &why)) {
    if (error) *error = why;
    Shutdown();
    return false;
  }
  if (!m.options.record.empty()) {
    m.Frames(1);
    // The manager counts from 0, so level 12 is passed as 11; the max keeps a level of 0 from
    // becoming -1.
    if (game::LevelManager* man = m.manager()) man->LoadLevelRecord(m.options.record, std::max(m.level - 1, 0));
  }
  // The level starts on the first frame of the level scene.
  for (int i = 0; i < 5 && !(m.manager() && m.manager()->curLvlGO); ++i) m.Frames(1);
  // The wait above ends after at most five frames, so a level that cannot start becomes an error
  // instead of an endless loop.
  game::LevelData* level = m.manager() ? m.manager()->curLvlGO.Get() : nullptr;
  if (!level) {
    if (error) *error = "level " + std::to_string(m.level) + " did not start";
    Shutdown();
    return false;
  }
  engine::GameObject* root = level->gameObject();
  // The order in which the components are found fixes the indices: pin 2 is the third entry.
  // Orders can be replayed on a fresh boot as long as this order stays the same.
  for (auto* p : root->GetComponentsInChildren<game::PullBar>(true)) m.pins.emplace_back(p);
  for (auto* r : root->GetComponentsInChildren<game::Rope>(true)) m.ropes.emplace_back(r);
  for (auto* s : root->GetComponentsInChildren<game::SliderBar>(true)) m.sliders.emplace_back(s);
  for (auto* f : root->GetComponentsInChildren<game::Fan>(true)) m.fans.emplace_back(f);
  m.presses.assign(m.sliders.size(), 0);
  m.fanPresses.assign(m.fans.size(), 0);
  // Taken after the starting frames, so GameSeconds counts from the moment the first action can be
  // made.
  m.levelStart = m.Now();
  return true;
}

// The four counts are those found by Boot, and are 0 before it and after Shutdown.
int LevelDriver::pins() const { return int(impl_->pins.size()); }
int LevelDriver::ropes() const { return int(impl_->ropes.size()); }
int LevelDriver::sliders() const { return int(impl_->sliders.size()); }
int LevelDriver::fans() const { return int(impl_->fans.size()); }

// Has a meaning just while a game runs, so Play reads it before Shutdown.
double LevelDriver::GameSeconds() const { return impl_->Now() - impl_->levelStart; }

void LevelDriver::TimeFrames(std::vector<double>* into) { impl_->frameTimes = into; }

void LevelDriver::StepFrames(long n) {
  if (impl_->runtime) impl_->Frames(n);
}

// Lists the actions that have a reachable point right now: pins, ropes, sliders, then fans, each
// by index. The sequence matters, as the search tries the first one offered first. Nothing is
// pressed, so asking does not change the level.
std::vector<SolverAction> LevelDriver::Available() {
  Impl& m = *impl_;
  std::vector<SolverAction> out;
  if (!m.runtime) return out;
  engine::Vec2 p, q;
  for (size_t i = 0; i < m.pins.size(); ++i) {
    game::PullBar* pin = m.pins[i].Get();
    // A pin whose pull was blocked is offered again: later actions may clear its way.
    if (pin && !pin->HasPulled() && m.PinPoint(pin, p)) out.push_back({SolverAction::Kind::Pin, int(i)});
  }
  for (size_t j = 0; j < m.ropes.size(); ++j)
    if (m.RopeSwipe(j, p, q)) out.push_back({SolverAction::Kind::Rope, int(j)});
  for (size_t k = 0; k < m.sliders.size(); ++k) {
    game::SliderBar* s = m.sliders[k].Get();
    // The limit of two presses keeps the search finite, since a slider could otherwise be pressed
    // again and again.
    if (s && !s->isLock && m.presses[k] < 2 && m.SliderPoint(s, p)) out.push_back({SolverAction::Kind::Slider, int(k)});
  }
  // A fan is a toggle: on, and at most once off again.
  for (size_t k = 0; k < m.fans.size(); ++k)
    if (m.fanPresses[k] < 2 && m.FanPoint(m.fans[k].Get(), p)) out.push_back({SolverAction::Kind::Fan, int(k)});
  return out;
}

// Finds the point afresh, since objects may have moved since Available. It does not repeat the
// checks for locks, pulled pins or the press limit; those belong to Available. The input text is
// made before the events are sent, because sending runs frames and the text must carry the time at
// which the action began.
bool LevelDriver::Act(const SolverAction& a, std::string* input) {
  Impl& m = *impl_;
  if (input) input->clear();
  if (!m.runtime) return false;
  const double at = GameSeconds();
  // A negative index wraps to a huge one: nothing to act on.
  const size_t i = size_t(a.index);
  engine::Vec2 p, q;
  switch (a.kind) {
    case SolverAction::Kind::Pin:
      if (i >= m.pins.size() || !m.PinPoint(m.pins[i].Get(), p)) break;
      if (input) *input = TapArgument(p.x, p.y, at);
      m.Send(engine::PointerInput::Kind::Down, p);
      m.Send(engine::PointerInput::Kind::Up, p);
      return true;
    case SolverAction::Kind::Slider:
      if (i >= m.sliders.size() || !m.SliderPoint(m.sliders[i].Get(), p)) break;
      if (input) *input = TapArgument(p.x, p.y, at);
      ++m.presses[i];
      m.Send(engine::PointerInput::Kind::Down, p);
      m.Send(engine::PointerInput::Kind::Up, p);
      return true;
    case SolverAction::Kind::Fan:
      if (i >= m.fans.size() || !m.FanPoint(m.fans[i].Get(), p)) break;
      if (input) *input = TapArgument(p.x, p.y, at);
      ++m.fanPresses[i];
      m.Send(engine::PointerInput::Kind::Down, p);
      m.Send(engine::PointerInput::Kind::Up, p);
      return true;
    case SolverAction::Kind::Rope: {
      if (!m.RopeSwipe(i, p, q)) break;
      if (input) *input = SwipeArgument(p.x, p.y, q.x, q.y, at);
      // The way the game's scripted swipe goes: one move a frame for 0.1 s.
      m.Send(engine::PointerInput::Kind::Down, p);
      // Six moves at 1/60 s make the 0.1 s. They go from a sixth of the way to the end itself, and
      // the release follows at that same end point, so the swipe takes eight frames with its press
      // and release.
      const int steps = 6;
      for (int s = 1; s <= steps; ++s) m.Send(engine::PointerInput::Kind::Move, engine::Vec2::Lerp(p, q, float(s) / steps));
      m.Send(engine::PointerInput::Kind::Up, q);
      return true;
    }
  }
  // Reached by each break above: the index is out of range or no usable point was found. No frame
  // has run and no press was counted.
  engine::Log::Warning("[LevelSolver] " + a.Name() + " has nothing to act on; skipped");
  return false;
}

// Waits in one of two ways: a fixed gap when actionGap is above 0, else until the level is still.
// Both stop early at a decision. The 1e-9 absorbs the rounding of summed frame times, which could
// otherwise add one frame too many.
double LevelDriver::Settle() {
  Impl& m = *impl_;
  if (!m.runtime) return 0;
  const double start = m.Now();
  if (m.options.actionGap > 0) {
    while (m.Now() - start < m.options.actionGap - 1e-9 && Decision() == Outcome::Undecided) m.Frames(1);
    return m.Now() - start;
  }
  // Rounded up to whole frames, so the wait does not fall short of the minimum. Without it a level
  // that has not yet begun to react would pass for a still one.
  const long minFrames = long(std::ceil(kMinSettleSeconds / engine::Runtime::kHeadlessFrame));
  m.Frames(minFrames);
  while (m.Now() - start < impl_->options.settleSeconds - 1e-9) {
    if (Decision() != Outcome::Undecided || !m.Moving()) break;
    m.Frames(1);
  }
  return m.Now() - start;
}

// Undecided without a game or before the manager has finished. After that a currentTarget of -1
// means lost and any other value won.
Outcome LevelDriver::Decision() const {
  game::LevelManager* man = impl_->runtime ? impl_->manager() : nullptr;
  if (!man || !man->hasFinish) return Outcome::Undecided;
  return man->currentTarget == -1 ? Outcome::Lose : Outcome::Win;
}

// Mixes bodies, pins, ropes, sliders and fans in a fixed sequence. An object that is gone goes in
// as -1, which keeps it apart from an unused one (0). Without a level the bare starting value
// comes back.
uint64_t LevelDriver::StateHash() const {
  const Impl& m = *impl_;
  uint64_t h = 1469598103934665603ull;
  game::LevelData* level = m.runtime && m.manager() ? m.manager()->curLvlGO.Get() : nullptr;
  if (!level) return h;
  for (engine::Rigidbody2D* b : level->gameObject()->GetComponentsInChildren<engine::Rigidbody2D>(false)) {
    // These move with time alone, so including them would give equal situations different hashes
    // and keep the search from merging them.
    if (game::autoplay::MovedByClock(b)) continue;
    const engine::Vec2 p = b->position();
    Mix(h, Tenth(p.x));
    Mix(h, Tenth(p.y));
  }
  for (auto& ph : m.pins) {
    game::PullBar* pin = ph.Get();
    Mix(h, pin ? (pin->HasPulled() ? 1 : 0) : -1);
    if (pin) {
      const engine::Vec3 p = pin->transform().position();
      Mix(h, Tenth(p.x));
      Mix(h, Tenth(p.y));
    }
  }
  for (auto& rh : m.ropes) Mix(h, rh.Get() ? (rh->isCut ? 1 : 0) : -1);
  for (size_t k = 0; k < m.sliders.size(); ++k) {
    game::SliderBar* s = m.sliders[k].Get();
    Mix(h, s ? int(s->status) : -1);
    // Two states that look alike still differ when one has a press left and the other has none,
    // because different actions can follow.
    Mix(h, k < m.presses.size() ? m.presses[k] : 0);
  }
  for (size_t k = 0; k < m.fans.size(); ++k) {
    game::Fan* f = m.fans[k].Get();
    Mix(h, f ? (f->isActive ? 1 : 0) : -1);
    Mix(h, k < m.fanPresses.size() ? m.fanPresses[k] : 0);
  }
  return h;
}

// One whole run from Boot to Shutdown. A failed boot gives ok false and the reason; other results
// are gathered while the game is still running.
PlayResult LevelDriver::Play(const std::vector<SolverAction>& order) {
  PlayResult r;
  if (!Boot(&r.error)) {
    r.ok = false;
    return r;
  }
  // Stores outcome and time at each call, so the result holds the last reading, including for an
  // order that stays undecided.
  auto decided = [&] {
    r.outcome = Decision();
    r.seconds = GameSeconds();
    return r.outcome != Outcome::Undecided;
  };
  // With no action the level still settles once, so the hash and the offered actions describe it
  // at rest.
  if (order.empty()) {
    Settle();
    if (decided()) r.decidedWhileActing = true;
  }
  for (const SolverAction& a : order) {
    // Added before acting, so a skipped action leaves an empty text and inputs stays in step with
    // the actions played.
    r.inputs.emplace_back();
    Act(a, &r.inputs.back());
    Settle();
    if (decided()) {
      r.decidedWhileActing = true;
      break;
    }
  }
  if (!r.decidedWhileActing) {
    // Taken before the long wait, because a longer order would make its next action at this point
    // and not after it.
    r.stateHash = StateHash();
    r.available = Available();
    // The default of 30 s is at most 1800 frames.
    const double until = impl_->Now() + impl_->options.decideSeconds;
    while (!decided() && impl_->Now() < until - 1e-9) impl_->Frames(1);
  }
  Shutdown();
  return r;
}

}  // namespace tools
