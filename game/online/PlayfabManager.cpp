/*
 * Logs in once at start through its own client, apart from the one `PlayfabGameController` holds,
 * and stores the outcome. `succeeded` is false both before the reply and after a failure, so read
 * `finished` first.
 */
#include "game/online/PlayfabManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Device.h"

namespace game {

void PlayfabManager::Start() {
  client_ = std::make_unique<AccountClient>();
  engine::Handle<PlayfabManager> self(this);
  client_->LoginWithCustomID(engine::Device::DeviceId(), true, AccountClient::InfoRequest{false, false},
                             [self](const LoginResult& r) {
                               // The component may be destroyed while the request is out.
                               PlayfabManager* m = self.Get();
                               if (!m) return;
                               m->finished = true;
                               m->succeeded = r.ok;
                               if (r.ok) engine::Log::Info("[PlayfabManager] Successfull login");
                               else engine::Log::Warning("[PlayfabManager] " + r.report);
                             });
}

}  // namespace game
