#pragma once
// The key-value preference store: one SQLite database file per player profile.
//
// Values keep their type (int, float, string). Asking for a key with another type answers the default,
// so a key reused with a new meaning never reads garbage. Every Set is its own transaction and
// WriteBatch is one transaction for many keys: a killed process or a failed write leaves the previous
// complete values, never a torn one.
//
// File format (kept stable so saves stay readable): table prefs(key TEXT PRIMARY KEY, type INTEGER,
// value), type 1 = int (INTEGER), 2 = float (REAL), 3 = string (TEXT).
//
// Faults are logged with "[Preferences]" and never thrown. Values are never logged (they may hold player
// data or secrets); keys may be.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// One write of a batch: a typed value for the key, or (std::monostate) a delete.
struct PrefWrite {
  using Value = std::variant<std::monostate, int64_t, double, std::string>;
  std::string key;
  Value value;

  static PrefWrite Int(std::string key, int64_t v) { return {std::move(key), Value(v)}; }
  static PrefWrite Float(std::string key, double v) { return {std::move(key), Value(v)}; }
  static PrefWrite String(std::string key, std::string v) { return {std::move(key), Value(std::move(v))}; }
  static PrefWrite Delete(std::string key) { return {std::move(key), Value()}; }
};

class Preferences {
 public:
  Preferences();
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  // The game's store. It is not opened by itself: the boot sequence opens it in the data folder.
  static Preferences& Main();

  // Opens (creating folders and the file when missing) the database at dbPath; an open store is closed
  // first. A file that is not a readable database is moved aside to "<dbPath>.corrupt-<unixtime>" and a
  // fresh store is created. False (logged) when no store could be opened.
  bool Open(const std::string& dbPath);
  void Close();
  bool IsOpen() const;
  // The path given to the last successful Open (empty when closed).
  std::string Path() const;

  // Getters answer def when the store is closed, the key is missing or holds another type.
  std::string GetString(const std::string& key, const std::string& def = "") const;
  // An int outside the int range answers def (logged); GetInt64 reads the full range.
  int GetInt(const std::string& key, int def = 0) const;
  int64_t GetInt64(const std::string& key, int64_t def = 0) const;
  float GetFloat(const std::string& key, float def = 0.0f) const;
  bool HasKey(const std::string& key) const;

  // What a key holds as stored. Other is a row this store did not write: a BLOB, a NULL, or a declared
  // type that disagrees with its value. The getters answer their default for it, so a caller that must
  // not lose such a row asks here first.
  enum class Held { None, Int, Float, String, Other };
  Held KindOf(const std::string& key) const;
  // Copies the row of `from` exactly as stored (declared type and bytes) under `to`, replacing what `to`
  // held. False (logged) when `from` is absent or the write failed.
  bool CopyRaw(const std::string& from, const std::string& to);

  // Setters answer whether the value was committed. Keys must not be empty; NaN floats are refused
  // (SQLite would store them as NULL).
  bool SetString(const std::string& key, const std::string& value);
  bool SetInt(const std::string& key, int64_t value);
  bool SetFloat(const std::string& key, double value);
  bool DeleteKey(const std::string& key);
  bool DeleteAll();

  // All writes in one transaction, in order: either every one is committed or none.
  bool WriteBatch(const std::vector<PrefWrite>& writes);
  // Writes (and batches) that failed since the process started: progress that was not kept.
  int FailedWrites() const { return failedWrites_.load(); }
  // Grows with every write, delete, open and close (tried or done): a reader caching a value re-reads it
  // when this moved.
  uint64_t Revision() const { return revision_.load(); }

 private:
  struct Db;
  enum class Type : int { Int = 1, Float = 2, String = 3 };
  struct Stored;

  bool OpenLocked(const std::string& dbPath, bool allowRecovery);
  void CloseLocked();
  std::optional<Stored> Read(const std::string& key) const;
  bool ApplyLocked(const PrefWrite& w);
  bool CheckWritable(const char* what, const std::string& key) const;
  bool WriteBatchLocked(const std::vector<PrefWrite>& writes);

  std::atomic<uint64_t> revision_{0};  // from one counter shared by every store
  mutable std::mutex mutex_;
  std::unique_ptr<Db> db_;
  std::string path_;
  std::atomic<int> failedWrites_{0};
};

}  // namespace engine
