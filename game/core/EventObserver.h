#pragma once
// One listener table of the EventDispatcher: key -> listeners in the order they were added.
//
// A listener's identity is (owner, member function). Adding the same identity again keeps the one entry;
// removing an unknown identity does nothing. Owners that are engine objects are held weakly: once the
// owner is deleted its entries are never called and are dropped.
//
// Dispatch walks the listeners present when it started. A listener added during the walk is first called
// by the next dispatch; one removed during the walk is not called by the rest of it. An exception from a
// listener reaches the dispatcher's caller and ends that walk.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace game {

struct ListenerIdentity {
  uint64_t owner = 0;   // instance id of an engine object, or the address of any other owner
  std::string method;   // the bytes of the member-function pointer
  bool operator==(const ListenerIdentity&) const = default;
};

template <class Key>
class EventObserver {
 public:
  using Call = std::function<void(const void*)>;

  struct Entry {
    ListenerIdentity id;
    bool weakOwner = false;
    std::weak_ptr<void> ownerToken;
    Call call;
    uint64_t serial = 0;  // order of addition; a walk only calls entries older than itself
    bool removed = false;
    bool Alive() const { return !removed && (!weakOwner || !ownerToken.expired()); }
  };

  // Answers false when the identity was already there (nothing changes then).
  bool Add(const Key& key, ListenerIdentity id, bool weakOwner, std::weak_ptr<void> token, Call call) {
    Slot& slot = map_[key];
    for (auto& e : slot.entries)
      if (e->Alive() && e->id == id) return false;
    auto e = std::make_unique<Entry>();
    e->id = std::move(id);
    e->weakOwner = weakOwner;
    e->ownerToken = std::move(token);
    e->call = std::move(call);
    e->serial = ++serial_;
    slot.entries.push_back(std::move(e));
    Sweep(slot);
    return true;
  }

  // Answers whether something was removed.
  bool Remove(const Key& key, const ListenerIdentity& id) {
    auto it = map_.find(key);
    if (it == map_.end()) return false;
    bool found = false;
    for (auto& e : it->second.entries)
      if (!e->removed && e->id == id) {
        e->removed = true;
        found = true;
      }
    Sweep(it->second);
    return found;
  }

  bool HasKey(const Key& key) const { return map_.count(key) != 0; }

  // Live listeners of the key.
  size_t Count(const Key& key) const {
    auto it = map_.find(key);
    if (it == map_.end()) return 0;
    size_t n = 0;
    for (auto& e : it->second.entries)
      if (e->Alive()) ++n;
    return n;
  }

  // Live listeners of every key (leak checks).
  size_t TotalCount() const {
    size_t n = 0;
    for (auto& [key, slot] : map_)
      for (auto& e : slot.entries)
        if (e->Alive()) ++n;
    return n;
  }

  // Calls every live listener of the key present when the walk starts.
  void Dispatch(const Key& key, const void* payload) {
    auto it = map_.find(key);
    if (it == map_.end()) return;
    Slot& slot = it->second;  // node references survive rehashing, and slots are never erased mid-walk
    WalkGuard guard(*this, slot);
    const uint64_t before = serial_;
    const size_t n = slot.entries.size();
    for (size_t i = 0; i < n && i < slot.entries.size(); ++i) {
      Entry* e = slot.entries[i].get();
      if (e->serial > before) continue;
      if (!e->Alive()) {
        slot.dirty = true;
        continue;
      }
      e->call(payload);
    }
  }

  void Clear() {
    for (auto it = map_.begin(); it != map_.end();) {
      for (auto& e : it->second.entries) e->removed = true;
      if (it->second.walking == 0)
        it = map_.erase(it);
      else
        ++it;
    }
  }

 private:
  struct Slot {
    std::vector<std::unique_ptr<Entry>> entries;
    int walking = 0;
    bool dirty = false;
  };

  struct WalkGuard {
    EventObserver& owner;
    Slot& slot;
    WalkGuard(EventObserver& o, Slot& s) : owner(o), slot(s) { ++slot.walking; }
    ~WalkGuard() {
      --slot.walking;
      owner.Sweep(slot);
    }
  };

  // Drops removed and dead entries, unless a walk over the slot is running.
  void Sweep(Slot& slot) {
    if (slot.walking > 0) {
      slot.dirty = true;
      return;
    }
    std::erase_if(slot.entries, [](const std::unique_ptr<Entry>& e) { return !e->Alive(); });
    slot.dirty = false;
  }

  std::unordered_map<Key, Slot> map_;
  uint64_t serial_ = 0;
};

}  // namespace game
