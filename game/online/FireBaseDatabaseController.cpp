/*
 * Builds a user's address from the base address and the escaped tag, then sends the record there
 * and reports the outcome. OnAwake must run first to read the base address and give it the closing
 * slash that UserUrl relies on.
 */
#include "game/online/FireBaseDatabaseController.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/net/Url.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Settings.h"

namespace game {

namespace {
constexpr const char* kTag = "[FireBaseDatabaseController] ";
}

void FireBaseDatabaseController::OnAwake() {
  databaseUrl = engine::Settings::GetString(kUrlSetting, databaseUrl);
  if (!databaseUrl.empty() && databaseUrl.back() != '/') databaseUrl += '/';
}

std::string FireBaseDatabaseController::UserUrl(const std::string& gamerTag) const {
  if (gamerTag.empty() || databaseUrl.empty()) return "";
  return databaseUrl + engine::Url::Escape(gamerTag) + ".json";
}

// When no address can be built, done(false) runs before the return; otherwise it runs with the
// reply, and true means just that the request went out.
bool FireBaseDatabaseController::WriteUser(const std::string& gamerTag, const std::string& email,
                                           std::function<void(bool)> done) {
  std::string url = UserUrl(gamerTag);
  if (url.empty()) {
    engine::Log::Warning(std::string(kTag) + (gamerTag.empty() ? "empty gamertag: nothing written" : "no database address: nothing written"));
    if (done) done(false);
    return false;
  }
  nlohmann::json user = {{"GamerTag", gamerTag}, {"Email", email}};
  // The controller may be gone when the reply lands. The handle guards the counter, while done
  // runs either way.
  engine::Handle<FireBaseDatabaseController> self(this);
  engine::WebRequest::PutJson(url, user.dump()).Send([self, done = std::move(done)](const engine::WebResponse& r) {
    // A good status is not enough: a web page sent in place of JSON counts as a failed write.
    bool ok = r.ok() && nlohmann::json::accept(r.body);
    if (!ok) engine::Log::Warning(std::string(kTag) + "database write failed: " + (r.ok() ? "reply is not JSON" : r.error));
    if (ok) {
      if (FireBaseDatabaseController* c = self.Get()) ++c->writesDone;
    }
    if (done) done(ok);
  });
  return true;
}

}  // namespace game
