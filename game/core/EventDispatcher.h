/*
 * Turns typed subscriptions into entries of a type-erased table and each dispatch into a lookup by
 * the record's type. AddListener wraps owner and method in a call that takes a plain pointer and
 * casts it back to the record; this holds because adding and dispatching derive the key from the
 * same type. Typed and integer keys live in separate tables but share the helpers for identity and
 * lifetime, so removal rebuilds the identity that adding stored. Dispatch is synchronous: the
 * record is passed by address and need only outlive the call.
 */
#pragma once
// The game's typed event bus (main thread only). Components subscribe with a member function taking the
// event record or nothing, and unsubscribe with the very same pair:
//
//   EventDispatcher::Instance().AddListener<EventKey::StartNewLevel>(this, &HomePanel::OnStart);
//   EventDispatcher::Instance().RemoveListener<EventKey::StartNewLevel>(this, &HomePanel::OnStart);
//   EventDispatcher::Instance().Dispatch(EventKey::StartNewLevel{3});
//   EventDispatcher::Instance().Dispatch<EventKey::TurnOff>();
//
// A listener whose owner object was destroyed without unsubscribing is never called again. The walk rules
// (adding or removing during a dispatch, exceptions) are those of EventObserver.
#include <any>
#include <cstring>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "engine/core/Object.h"
#include "game/core/EventKey.h"
#include "game/core/EventObserver.h"
#include "game/core/Singleton.h"

namespace game {

class EventDispatcher : public Singleton<EventDispatcher> {
  // The constructor is private, so the singleton base needs access to build the one instance.
  friend class Singleton<EventDispatcher>;

 public:
  // ---- keyed by event type ----
  template <class T, class O, class F>
  void AddListener(O* owner, F method) {
    static_assert(std::is_base_of_v<IEventParams, T>, "event records derive from IEventParams");
    static_assert(std::is_member_function_pointer_v<F>, "listeners are member functions of their owner");
    if (!owner || !method) return;
    const std::string name = engine::FullTypeName(typeid(T));
    if (ObserverLogging()) ObserverLog(name, "Register Key: " + name);
    EventObserver<std::type_index>::Call call;
    // A method that accepts the record gets it; otherwise it must be callable with no argument, or
    // the build stops.
    if constexpr (std::is_invocable_v<F, O*, const T&>) {
      call = [owner, method](const void* p) { (owner->*method)(*static_cast<const T*>(p)); };
    } else {
      static_assert(std::is_invocable_v<F, O*>, "a listener takes `const T&` or nothing");
      call = [owner, method](const void*) { (owner->*method)(); };
    }
    // The call holds a raw owner pointer. The token lets the table skip the entry once an engine
    // object is gone; any other owner has no token and must unsubscribe before it dies.
    typed_.Add(std::type_index(typeid(T)), Identity(owner, method), IsEngineObject<O>(), TokenOf(owner),
               std::move(call));
  }

  template <class T, class O, class F>
  void RemoveListener(O* owner, F method) {
    static_assert(std::is_member_function_pointer_v<F>, "listeners are member functions of their owner");
    if (!owner || !method) return;
    const std::string name = engine::FullTypeName(typeid(T));
    if (ObserverLogging()) ObserverLog(name, "UnRegister Key: " + name);
    typed_.Remove(std::type_index(typeid(T)), Identity(owner, method));
  }

  template <class T>
  void Dispatch(const T& payload) {
    static_assert(std::is_base_of_v<IEventParams, T>, "event records derive from IEventParams");
    // The key is the static type T, so a record passed through a base reference reaches only the
    // listeners of that base.
    const std::type_index key(typeid(T));
    // HasKey can be true with a count of 0: removing the last listener leaves the key's slot in
    // the table.
    if (ObserverLogging()) LogDispatch(engine::FullTypeName(typeid(T)), typed_.HasKey(key), typed_.Count(key));
    typed_.Dispatch(key, &payload);
  }
  // Only for records without fields.
  template <class T>
  void Dispatch() {
    static_assert(std::is_empty_v<T>, "Dispatch<T>() is for events without a payload");
    // The temporary record lives until the whole walk has returned.
    Dispatch(T{});
  }

  template <class T>
  size_t ListenerCount() const {
    return typed_.Count(std::type_index(typeid(T)));
  }

  // ---- keyed by integer (registration only; nothing dispatches on it) ----
  template <class O, class F>
  void AddListener(int key, O* owner, F method) {
    static_assert(std::is_member_function_pointer_v<F>, "listeners are member functions of their owner");
    if (!owner || !method) return;
    const std::string name = std::to_string(key);
    if (ObserverLogging()) ObserverLog(name, "Register Key: " + name);
    EventObserver<int>::Call call;
    if constexpr (std::is_invocable_v<F, O*, const std::any&>) {
      call = [owner, method](const void* p) { (owner->*method)(*static_cast<const std::any*>(p)); };
    } else {
      static_assert(std::is_invocable_v<F, O*>, "an integer-keyed listener takes `const std::any&` or nothing");
      call = [owner, method](const void*) { (owner->*method)(); };
    }
    keyed_.Add(key, Identity(owner, method), IsEngineObject<O>(), TokenOf(owner), std::move(call));
  }
  template <class O, class F>
  void RemoveListener(int key, O* owner, F method) {
    if (!owner || !method) return;
    const std::string name = std::to_string(key);
    if (ObserverLogging()) ObserverLog(name, "UnRegister Key: " + name);
    keyed_.Remove(key, Identity(owner, method));
  }
  size_t ListenerCount(int key) const { return keyed_.Count(key); }
  // Live listeners of every event (leak checks).
  size_t TotalListenerCount() const { return typed_.TotalCount() + keyed_.TotalCount(); }

  // Drops every listener.
  void OnDispose();

  // "[EventDispatcher][<prefix>] <message>", in magenta, only while Logs::Settings::ObserverLogEnable.
  static void ObserverLog(const std::string& prefix, const std::string& message);

 private:
  EventDispatcher() = default;

  static bool ObserverLogging();
  static void LogDispatch(const std::string& name, bool hasKey, size_t count);

  template <class O>
  static constexpr bool IsEngineObject() {
    return std::is_base_of_v<engine::Object, O>;
  }
  // Empty for owners that are not engine objects; the weakOwner flag passed beside it keeps the
  // table from reading that as expired.
  template <class O>
  static std::weak_ptr<void> TokenOf(O* owner) {
    if constexpr (std::is_base_of_v<engine::Object, O>)
      return static_cast<const engine::Object*>(owner)->LifeToken();
    else
      return {};
  }
  // Engine objects are known by instance id, so the pointer type used does not matter. Other
  // owners are known by address, which can differ between a class and its second base, so add and
  // remove through the same pointer type.
  template <class O, class F>
  static ListenerIdentity Identity(O* owner, F method) {
    ListenerIdentity id;
    if constexpr (std::is_base_of_v<engine::Object, O>)
      id.owner = static_cast<const engine::Object*>(owner)->GetInstanceID();
    else
      id.owner = reinterpret_cast<uintptr_t>(static_cast<const void*>(owner));
    id.method.resize(sizeof(F));
    // Member pointers of different classes have different types, so their raw bytes are stored to
    // let one table compare them all.
    std::memcpy(id.method.data(), &method, sizeof(F));
    return id;
  }

  EventObserver<std::type_index> typed_;
  EventObserver<int> keyed_;
};

}  // namespace game
