/*
 * Answers configuration reads by key, from the settings file first and the registered defaults
 * second. The AddDefault overloads turn their value into text for AddDefaultText, and the typed
 * getters go through GetValue, whose result carries the readings as bool, double and long. The
 * asynchronous getters wrap the same reads in a callback that CallOnAvailable either queues on
 * Excutor or keeps until SetAvailable(true). A default has to be registered before a read that
 * counts on it.
 */
#include "game/data/RemoteConfig.h"

#include <sstream>

#include "engine/platform/Settings.h"
#include "game/core/Excutor.h"
#include "game/core/Logs.h"
#include "game/data/LivesHooks.h"

namespace game {

namespace {
std::string DoubleText(double v) {
  std::ostringstream s;
  // 17 significant digits bring back the same double when the text is parsed again; 0.1 becomes
  // 0.10000000000000001, which reads as 0.1.
  s.precision(17);
  s << v;
  return s.str();
}
}  // namespace

void RemoteConfig::AddDefaultText(const std::string& key, std::string text) {
  if (key.empty()) {
    Logs::LogError(std::string(kLogPrefix) + "a default without a key was skipped");
    return;
  }
  // try_emplace keeps the first registration: 5 followed by 7 for the same key leaves 5. The text
  // is parsed here, once, and GetValue copies the finished readings.
  Instance().Defaults.try_emplace(key, std::move(text));
}

void RemoteConfig::AddDefault(const std::string& key, bool value) { AddDefaultText(key, value ? "true" : "false"); }
void RemoteConfig::AddDefault(const std::string& key, int value) { AddDefaultText(key, std::to_string(value)); }
void RemoteConfig::AddDefault(const std::string& key, int64_t value) { AddDefaultText(key, std::to_string(value)); }
void RemoteConfig::AddDefault(const std::string& key, double value) { AddDefaultText(key, DoubleText(value)); }
// Without this overload a string literal would pick the bool one, because pointer to bool is a
// standard conversion and ranks above building a std::string.
void RemoteConfig::AddDefault(const std::string& key, const char* value) {
  AddDefaultText(key, value ? value : "");
}
void RemoteConfig::AddDefault(const std::string& key, const std::string& value) { AddDefaultText(key, value); }

bool RemoteConfig::HasDefault(const std::string& key) { return Instance().Defaults.count(key) > 0; }

ParseRemoteData RemoteConfig::GetValue(const std::string& key) {
  const std::string setting = kSettingsPrefix + key;
  // A setting that is present wins even when it cannot be read: "abc" over a default of 5 makes
  // GetLong log an error and return 0, not 5.
  if (engine::Settings::Has(setting)) return ParseRemoteData(engine::Settings::GetString(setting));
  auto& defaults = Instance().Defaults;
  auto it = defaults.find(key);
  return it == defaults.end() ? ParseRemoteData() : it->second;
}

namespace {
// A value that is there but does not read as asked is worth knowing about; a missing one is not.
void ReportUnreadable(const std::string& key, const ParseRemoteData& v, bool reads, const char* type) {
  if (!reads && !v.StringValue().empty())
    Logs::LogError(std::string(RemoteConfig::kLogPrefix) + "value of " + key + " is not a " + type + "; using " +
                   (std::string(type) == "bool" ? "false" : "0"));
}
}  // namespace

bool RemoteConfig::GetBool(const std::string& key) {
  ParseRemoteData v = GetValue(key);
  ReportUnreadable(key, v, v.ReadsAsBool(), "bool");
  return v.BooleanValue();
}

int64_t RemoteConfig::GetLong(const std::string& key) {
  ParseRemoteData v = GetValue(key);
  ReportUnreadable(key, v, v.ReadsAsLong(), "whole number");
  return v.LongValue();
}

double RemoteConfig::GetDouble(const std::string& key) {
  ParseRemoteData v = GetValue(key);
  ReportUnreadable(key, v, v.ReadsAsDouble(), "number");
  return v.DoubleValue();
}

std::string RemoteConfig::GetString(const std::string& key) { return GetValue(key).StringValue(); }

void RemoteConfig::GetStringAsync(const std::string& key, std::function<void(std::string)> callback) {
  if (!callback) return;
  // Key and callback are captured by copy because the call may run long after this returns. The
  // value is read at delivery, so a setting or default that changed in between is the one
  // delivered.
  CallOnAvailable([key, callback] { callback(GetString(key)); });
}
void RemoteConfig::GetLongAsync(const std::string& key, std::function<void(int64_t)> callback) {
  if (!callback) return;
  CallOnAvailable([key, callback] { callback(GetLong(key)); });
}
void RemoteConfig::GetBoolAsync(const std::string& key, std::function<void(bool)> callback) {
  if (!callback) return;
  CallOnAvailable([key, callback] { callback(GetBool(key)); });
}
void RemoteConfig::GetDoubleAsync(const std::string& key, std::function<void(double)> callback) {
  if (!callback) return;
  CallOnAvailable([key, callback] { callback(GetDouble(key)); });
}

void RemoteConfig::CallOnAvailable(std::function<void()> callback) {
  if (!callback) return;
  if (available)
    Excutor::Schedule(std::move(callback));
  else
    callOnAvailable.push_back(std::move(callback));
}

void RemoteConfig::SetAvailable(bool value) {
  available = value;
  if (!available) return;
  // The list is emptied before queuing, so a second SetAvailable(true) does not deliver a callback
  // twice. Kept callbacks are queued in the order they were registered.
  auto kept = std::move(callOnAvailable);
  callOnAvailable.clear();
  for (auto& c : kept) Excutor::Schedule(std::move(c));
}

// Resets only the flag; callbacks already kept stay waiting.
void RemoteConfig::Initialize() { available = false; }

void RemoteConfig::Preload() {
  InitRemoteConfig();
  LivesHooks::ConnectRemoteSwitch();
}

// No remote service on desktop: the values are the settings file's and the defaults.
void RemoteConfig::InitRemoteConfig() {}

}  // namespace game
