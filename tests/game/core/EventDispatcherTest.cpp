/*
 * Exercises the event bus from registration to delivery. A listener is an owner plus one of its
 * methods, filed under an event type or an integer key, and a dispatch calls the listeners in the
 * order they were added. Panel writes a line to a shared log on each call, so comparing one vector
 * shows who was called, with which payload and in what order. Its onLevel hook lets a test change
 * the bus, destroy objects, dispatch again or throw while a walk is running.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "engine/core/Log.h"
#include "game/core/EvenDisableListener.h"
#include "game/core/EventDestroyListener.h"
#include "game/core/EventDispatcher.h"

using game::EventDispatcher;
using game::EventKey;

namespace game_test {

namespace {

// Looked up on each use, because the fixture resets the singletons between tests and a kept
// reference could outlive its instance.
EventDispatcher& Bus() { return EventDispatcher::Instance(); }

// A component listener that records what reached it.
struct Panel : engine::Component {
  // Must be set before an event arrives, since the callbacks use it unchecked. Make does so; a
  // panel created any other way needs it set by hand.
  std::vector<std::string>* log = nullptr;
  std::string tag = "panel";
  std::function<void()> onLevel;  // extra work done inside the callback
  void OnLevel(const EventKey::StartNewLevel& e) {
    log->push_back(tag + ":" + std::to_string(e.Level));
    // Runs after the line is written, so a panel's own entry comes before whatever the hook
    // causes, and is there even when the hook throws.
    if (onLevel) onLevel();
  }
  void OnLevelBare() { log->push_back(tag + ":bare"); }
  void OnTurnOff() { log->push_back(tag + ":off"); }
};

// Lets a test register a method of the base class with a pointer to a derived owner.
struct DerivedPanel : Panel {};

// A listener that is not a scene object.
struct PlainListener {
  int hits = 0;
  void OnCoin(const EventKey::CoinChanged& e) { hits += e.Value; }
};

// For integer keys, which name no payload type: the payload form takes std::any, the bare form
// nothing.
struct IntListener : engine::Component {
  void OnAny(const std::any&) {}
  void OnBare() {}
};

class Dispatcher : public CoreFixture {
 protected:
  Panel* Make(const std::string& tag) {
    auto* p = engine::GameObject::Create(tag)->AddComponent<Panel>();
    p->log = &log;
    p->tag = tag;
    return p;
  }
  std::vector<std::string> log;
};

}  // namespace

TEST_F(Dispatcher, DeliversThePayloadAndTheBareFormToEveryListener) {
  Panel* a = Make("a");
  Panel* b = Make("b");
  Bus().AddListener<EventKey::StartNewLevel>(a, &Panel::OnLevel);
  Bus().AddListener<EventKey::StartNewLevel>(b, &Panel::OnLevelBare);
  Bus().Dispatch(EventKey::StartNewLevel{7});
  EXPECT_EQ(log, (std::vector<std::string>{"a:7", "b:bare"}));
}

TEST_F(Dispatcher, ListenerIdentityIsOwnerAndMethod) {
  Panel* a = Make("a");
  Panel* b = Make("b");
  auto& bus = Bus();
  bus.AddListener<EventKey::StartNewLevel>(a, &Panel::OnLevel);
  bus.AddListener<EventKey::StartNewLevel>(a, &Panel::OnLevel);      // same pair again: kept once
  bus.AddListener<EventKey::StartNewLevel>(a, &Panel::OnLevelBare);  // same owner, other method
  bus.AddListener<EventKey::StartNewLevel>(b, &Panel::OnLevel);      // same method, other owner
  EXPECT_EQ(bus.ListenerCount<EventKey::StartNewLevel>(), 3u);
  bus.Dispatch(EventKey::StartNewLevel{1});
  EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:bare", "b:1"}));

  // Removal takes the very pair: the other entries stay.
  bus.RemoveListener<EventKey::StartNewLevel>(a, &Panel::OnLevel);
  log.clear();
  bus.Dispatch(EventKey::StartNewLevel{2});
  EXPECT_EQ(log, (std::vector<std::string>{"a:bare", "b:2"}));
}

TEST_F(Dispatcher, UnknownRemovalsAndUnheardDispatchesDoNothing) {
  Panel* a = Make("a");
  auto& bus = Bus();
  bus.RemoveListener<EventKey::TurnOff>(a, &Panel::OnTurnOff);  // event never had a listener
  bus.Dispatch<EventKey::TurnOff>();                            // nobody listens
  bus.AddListener<EventKey::TurnOff>(a, &Panel::OnTurnOff);
  bus.RemoveListener<EventKey::TurnOff>(a, &Panel::OnLevelBare);  // never added
  // The same owner and method are registered, but under TurnOff. Lists are kept per event, so this
  // removal must not touch that entry, and the dispatch below still reaches it once.
  bus.RemoveListener<EventKey::StartNewLevel>(a, &Panel::OnTurnOff);
  bus.Dispatch<EventKey::TurnOff>();
  EXPECT_EQ(log, (std::vector<std::string>{"a:off"}));
}

TEST_F(Dispatcher, BaseClassMethodsAndNonSceneOwnersWork) {
  auto* d = engine::GameObject::Create("d")->AddComponent<DerivedPanel>();
  d->log = &log;
  d->tag = "d";
  // Lives on the stack and is no component, so it has to leave the bus before it goes out of
  // scope, as it does below.
  PlainListener plain;
  auto& bus = Bus();
  bus.AddListener<EventKey::StartNewLevel>(d, &Panel::OnLevel);
  bus.AddListener<EventKey::CoinChanged>(&plain, &PlainListener::OnCoin);
  bus.Dispatch(EventKey::StartNewLevel{4});
  bus.Dispatch(EventKey::CoinChanged{-30});
  bus.Dispatch(EventKey::CoinChanged{5});
  EXPECT_EQ(log, (std::vector<std::string>{"d:4"}));
  // The payloads add up with their sign: -30 + 5 gives -25. The 100 sent after the removal must
  // not change it.
  EXPECT_EQ(plain.hits, -25);
  bus.RemoveListener<EventKey::CoinChanged>(&plain, &PlainListener::OnCoin);
  bus.Dispatch(EventKey::CoinChanged{100});
  EXPECT_EQ(plain.hits, -25);
}

// The owner was destroyed without removing itself: it is never called and its entry goes away.
TEST_F(Dispatcher, ListenerOfADestroyedObjectIsNeverCalled) {
  struct Case {
    const char* name;
    bool immediate;
  };
  for (const Case& c : {Case{"deferred destroy", false}, Case{"immediate destroy", true}}) {
    SCOPED_TRACE(c.name);
    log.clear();
    Panel* gone = Make("gone");
    Panel* kept = Make("kept");
    Bus().AddListener<EventKey::StartNewLevel>(gone, &Panel::OnLevel);
    Bus().AddListener<EventKey::StartNewLevel>(kept, &Panel::OnLevel);
    if (c.immediate) {
      engine::DestroyImmediate(gone->gameObject());
    } else {
      engine::Destroy(gone->gameObject());
      // A deferred destroy takes effect during a frame; the immediate form needs none.
      Frames(1);
    }
    Bus().Dispatch(EventKey::StartNewLevel{9});
    EXPECT_EQ(log, (std::vector<std::string>{"kept:9"}));
    EXPECT_EQ(Bus().ListenerCount<EventKey::StartNewLevel>(), 1u);
    // The second case uses the same bus. Left in place, this panel would add another "kept:9" and
    // raise the count to 2.
    Bus().RemoveListener<EventKey::StartNewLevel>(kept, &Panel::OnLevel);
  }
}

// Follows one walk whose list changes under it. Dispatch 1 calls a, which removes itself and b and
// adds late; c is still reached although two entries before it are gone. Dispatch 2 finds c and
// late, and a's hook does not run again, so late is added just once.
TEST_F(Dispatcher, ChangesDuringADispatchDoNotBreakTheWalk) {
  Panel* a = Make("a");
  Panel* b = Make("b");
  Panel* c = Make("c");
  Panel* late = Make("late");
  auto& bus = Bus();
  bus.AddListener<EventKey::StartNewLevel>(a, &Panel::OnLevel);
  bus.AddListener<EventKey::StartNewLevel>(b, &Panel::OnLevel);
  bus.AddListener<EventKey::StartNewLevel>(c, &Panel::OnLevel);
  // a removes itself and b (not yet called), and adds a newcomer.
  a->onLevel = [&] {
    bus.RemoveListener<EventKey::StartNewLevel>(a, &Panel::OnLevel);
    bus.RemoveListener<EventKey::StartNewLevel>(b, &Panel::OnLevel);
    bus.AddListener<EventKey::StartNewLevel>(late, &Panel::OnLevel);
  };
  bus.Dispatch(EventKey::StartNewLevel{1});
  EXPECT_EQ(log, (std::vector<std::string>{"a:1", "c:1"}));  // b removed before its turn, late added after

  log.clear();
  bus.Dispatch(EventKey::StartNewLevel{2});
  EXPECT_EQ(log, (std::vector<std::string>{"c:2", "late:2"}));
  EXPECT_EQ(bus.ListenerCount<EventKey::StartNewLevel>(), 2u);
}

TEST_F(Dispatcher, DestroyingAListenerObjectDuringTheWalkSkipsIt) {
  Panel* a = Make("a");
  Panel* b = Make("b");
  Bus().AddListener<EventKey::StartNewLevel>(a, &Panel::OnLevel);
  Bus().AddListener<EventKey::StartNewLevel>(b, &Panel::OnLevel);
  // b goes away after the walk has started, while its entry is still ahead. The owner therefore
  // has to be checked right before its own call; a check made once at the start would call into a
  // destroyed component.
  a->onLevel = [&] { engine::DestroyImmediate(b->gameObject()); };
  Bus().Dispatch(EventKey::StartNewLevel{3});
  EXPECT_EQ(log, (std::vector<std::string>{"a:3"}));
}

TEST_F(Dispatcher, NestedDispatchOfTheSameEventRunsItsOwnWalk) {
  Panel* a = Make("a");
  Panel* b = Make("b");
  Bus().AddListener<EventKey::StartNewLevel>(a, &Panel::OnLevel);
  Bus().AddListener<EventKey::StartNewLevel>(b, &Panel::OnLevel);
  bool once = false;
  a->onLevel = [&] {
    if (once) return;
    // Set before the inner dispatch, because that one calls this hook again and would otherwise
    // recurse without end. The inner walk finishes first, which puts "a:2" and "b:2" ahead of the
    // outer walk's "b:1".
    once = true;
    Bus().Dispatch(EventKey::StartNewLevel{2});
  };
  Bus().Dispatch(EventKey::StartNewLevel{1});
  EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:2", "b:2", "b:1"}));
}

// Dispatch 1 stops at a, so b and c do not hear it. Dispatch 2 reaches a and b but not c, which
// shows that the bus is usable after the exception and has applied the removal made during the
// broken walk.
TEST_F(Dispatcher, AThrowingListenerReachesTheCallerAndEndsThatWalkOnly) {
  Panel* a = Make("a");
  Panel* b = Make("b");
  Panel* c = Make("c");
  for (Panel* p : {a, b, c}) Bus().AddListener<EventKey::StartNewLevel>(p, &Panel::OnLevel);
  bool fail = true;
  a->onLevel = [&] {
    if (!fail) return;
    // A removal made by the failing walk is still honoured once it unwinds.
    Bus().RemoveListener<EventKey::StartNewLevel>(c, &Panel::OnLevel);
    throw std::runtime_error("boom");
  };
  EXPECT_THROW(Bus().Dispatch(EventKey::StartNewLevel{1}), std::runtime_error);
  EXPECT_EQ(log, (std::vector<std::string>{"a:1"}));
  // The hook captures this by reference, so the second dispatch passes through a without throwing.
  fail = false;
  log.clear();
  Bus().Dispatch(EventKey::StartNewLevel{2});
  EXPECT_EQ(log, (std::vector<std::string>{"a:2", "b:2"}));
  EXPECT_EQ(Bus().ListenerCount<EventKey::StartNewLevel>(), 2u);
}

TEST_F(Dispatcher, ObserverLinesOnlyWhenSwitchedOn) {
  Panel* a = Make("a");
  engine::LogCapture capture;
  game::Logs::Settings::ObserverLogEnable = false;
  Bus().AddListener<EventKey::TurnOff>(a, &Panel::OnTurnOff);
  Bus().Dispatch<EventKey::TurnOff>();
  EXPECT_EQ(capture.Count("[EventDispatcher]"), 0u);

  // The switch is read at each call and not at registration: the listener was added while it was
  // off, and its dispatch is now reported. The fixture's destructor turns it off again.
  game::Logs::Settings::ObserverLogEnable = true;
  Bus().Dispatch<EventKey::TurnOff>();
  Bus().RemoveListener<EventKey::TurnOff>(a, &Panel::OnTurnOff);
  Bus().Dispatch<EventKey::OpenHome>();
  // The listener was removed two calls earlier, so this is a new registration and not a repeated
  // pair.
  Bus().AddListener<EventKey::TurnOff>(a, &Panel::OnTurnOff);
  const std::string k = "game::EventKey::TurnOff";
  const std::string h = "game::EventKey::OpenHome";
  std::vector<std::string> lines;
  for (auto& l : capture.Lines())
    if (l.text.find("[EventDispatcher]") != std::string::npos) lines.push_back(l.text);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "<color=Magenta>[EventDispatcher][" + k + "] Dispatch total_events=1, key=" + k +
                           ", action=[" + k + "])</color>",
                       "<color=Magenta>[EventDispatcher][" + k + "] UnRegister Key: " + k + "</color>",
                       "<color=Magenta>[EventDispatcher][" + h + "] No dispatch to send: (key:" + h +
                           ", action:" + h + ")</color>",
                       "<color=Magenta>[EventDispatcher][" + k + "] Register Key: " + k + "</color>",
                   }));
}

TEST_F(Dispatcher, IntegerKeyedListenersRegisterAndRemoveByIdentity) {
  auto* l = engine::GameObject::Create("int")->AddComponent<IntListener>();
  engine::LogCapture capture;
  game::Logs::Settings::ObserverLogEnable = true;
  auto& bus = Bus();
  bus.AddListener(42, l, &IntListener::OnAny);
  bus.AddListener(42, l, &IntListener::OnAny);
  bus.AddListener(42, l, &IntListener::OnBare);
  EXPECT_EQ(bus.ListenerCount(42), 2u);
  EXPECT_EQ(bus.ListenerCount(7), 0u);
  bus.RemoveListener(42, l, &IntListener::OnAny);
  // Nothing was ever added under 7. The call changes no list, yet it still writes its UnRegister
  // line, which is checked below.
  bus.RemoveListener(7, l, &IntListener::OnAny);
  EXPECT_EQ(bus.ListenerCount(42), 1u);
  EXPECT_TRUE(capture.Contains("[EventDispatcher][42] Register Key: 42"));
  EXPECT_TRUE(capture.Contains("[EventDispatcher][7] UnRegister Key: 7"));
}

TEST_F(Dispatcher, DisposeDropsEveryListener) {
  Panel* a = Make("a");
  Bus().AddListener<EventKey::StartNewLevel>(a, &Panel::OnLevel);
  // Empties the bus without any removal by the owner; the panel itself lives on and simply hears
  // nothing more.
  Bus().OnDispose();
  Bus().Dispatch(EventKey::StartNewLevel{1});
  EXPECT_TRUE(log.empty());
}

TEST_F(Dispatcher, LifeAndEnableListenersReportTheirTransitions) {
  std::vector<std::string> seen;
  auto* go = engine::GameObject::Create("watched");
  go->SetActive(false);  // set the callbacks before the components wake
  auto* life = go->AddComponent<game::EventDestroyListener>();
  life->callback = [&](bool alive) { seen.push_back(alive ? "created" : "destroyed"); };
  auto* en = go->AddComponent<game::EvenDisableListener>();
  en->callback = [&](bool on) { seen.push_back(on ? "enabled" : "disabled"); };
  go->SetActive(true);
  // Switching the one component off and on is seen by its own callback alone; the life listener
  // stays silent until the object goes.
  en->SetEnabled(false);
  en->SetEnabled(true);
  // Destroying an enabled component disables it first, which gives "disabled" before "destroyed".
  // It is done here, while seen still exists, because both callbacks hold a reference to that
  // local vector.
  engine::DestroyImmediate(go);
  EXPECT_EQ(seen, (std::vector<std::string>{"created", "enabled", "disabled", "enabled", "disabled", "destroyed"}));
}

}  // namespace game_test
