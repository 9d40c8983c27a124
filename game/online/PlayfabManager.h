#pragma once
// A bare login with the device id that only reports how it went.
#include <memory>

#include "engine/core/Component.h"
#include "game/online/AccountClient.h"

namespace game {

class PlayfabManager : public engine::Component {
 public:
  // Known once the reply is in.
  bool finished = false;
  bool succeeded = false;

 protected:
  void Start() override;

 private:
  std::unique_ptr<AccountClient> client_;
};

}  // namespace game
