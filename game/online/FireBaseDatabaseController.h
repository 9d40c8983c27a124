#pragma once
// Writes the linked payout identity to the realtime database: one REST PUT of {"GamerTag", "Email"} at
// "<base><escaped gamertag>.json". An empty gamertag writes nothing: the address would be the root.
#include <functional>
#include <string>

#include "game/core/SingletonMono.h"

namespace game {

class FireBaseDatabaseController : public SingletonMono<FireBaseDatabaseController> {
 public:
  static constexpr const char* kUrlSetting = "online.database.url";

  std::string databaseUrl;  // base address, ends in '/'
  int writesDone = 0;       // successful writes in this run

  static FireBaseDatabaseController* Instance() { return Registered(); }
  bool KeepAlive() const override { return true; }

  // The address a gamertag is written at; empty for an empty gamertag or no base address.
  std::string UserUrl(const std::string& gamerTag) const;
  // Answers whether a write was sent; done(ok) runs with the outcome.
  bool WriteUser(const std::string& gamerTag, const std::string& email, std::function<void(bool)> done = {});

 protected:
  void OnAwake() override;
};

}  // namespace game
