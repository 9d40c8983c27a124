#pragma once
// A widget's event (onClick, onValueChanged): listeners by id, called in the order they were added.
// Invoke walks a copy, so a listener may add or remove listeners; it stops when the owning component is
// destroyed by a listener. Each call runs behind the catch-and-log boundary.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

template <class... Args>
class UIEvent {
 public:
  using Fn = std::function<void(Args...)>;

  int AddListener(Fn fn) {
    int id = nextId_++;
    listeners_.push_back({id, std::move(fn)});
    return id;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  void Invoke(const Component* owner, const char* what, Args... args) const {
    auto copy = listeners_;
    Handle<Component> self(const_cast<Component*>(owner));
    for (auto& l : copy) {
      if (owner && !self) return;
      if (l.fn) Engine::SafeCall(what, self.Get(), [&] { l.fn(args...); });
    }
  }

 private:
  struct Listener {
    int id;
    Fn fn;
  };
  std::vector<Listener> listeners_;
  int nextId_ = 1;
};

}  // namespace engine
