#pragma once
// Network reachability as the device reports it.

namespace game {

class Network {
 public:
  // True when the device reaches a network (carrier data or a local area network).
  static bool IsInternetAvaiable();
};

}  // namespace game
