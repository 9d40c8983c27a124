#pragma once
// Configuration values by key. The game registers defaults in code; on desktop there is no remote
// service, so a value comes from the settings file ("remote.<key>") when it has one and from the
// registered default otherwise. Nothing makes the remote side available, so the asynchronous reads keep
// their callbacks until something does (SetAvailable, for a service connected later).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/core/Singleton.h"
#include "game/data/FireBaseConfigConstants.h"
#include "game/data/ParseRemoteData.h"

namespace game {

class RemoteConfig : public Singleton<RemoteConfig> {
  friend class Singleton<RemoteConfig>;

 public:
  static constexpr const char* kLogPrefix = "[FIREBASE-Remote] ";
  static constexpr const char* kSettingsPrefix = "remote.";

  // Registers a default unless the key has one already.
  static void AddDefault(const std::string& key, bool value);
  static void AddDefault(const std::string& key, int value);
  static void AddDefault(const std::string& key, int64_t value);
  static void AddDefault(const std::string& key, double value);
  static void AddDefault(const std::string& key, const char* value);
  static void AddDefault(const std::string& key, const std::string& value);
  static bool HasDefault(const std::string& key);

  // The value of the key: false, 0 or "" when it has none.
  static bool GetBool(const std::string& key);
  static int64_t GetLong(const std::string& key);
  static double GetDouble(const std::string& key);
  static std::string GetString(const std::string& key);
  static ParseRemoteData GetValue(const std::string& key);

  // Delivered through CallOnAvailable.
  void GetStringAsync(const std::string& key, std::function<void(std::string)> callback);
  void GetLongAsync(const std::string& key, std::function<void(int64_t)> callback);
  void GetBoolAsync(const std::string& key, std::function<void(bool)> callback);
  void GetDoubleAsync(const std::string& key, std::function<void(double)> callback);

  // Available: queued on the main-thread runner at once. Otherwise kept until availability.
  void CallOnAvailable(std::function<void()> callback);
  bool IsAvailable() const { return available; }
  // For a remote service connected later: becoming available queues every kept callback.
  void SetAvailable(bool value);
  size_t PendingCallbacks() const { return callOnAvailable.size(); }

  void Initialize() override;
  // The warm-up call of boot; also connects the save store's remote switch.
  void Preload() override;
  void InitRemoteConfig();

 private:
  RemoteConfig() = default;
  static void AddDefaultText(const std::string& key, std::string text);

  bool available = false;
  std::vector<std::function<void()>> callOnAvailable;
  std::map<std::string, ParseRemoteData> Defaults;
};

}  // namespace game
