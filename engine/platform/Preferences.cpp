/*
 * Keeps typed key/value settings in one SQLite table, with a lock around the public operations.
 * Opening builds and checks a complete connection before installing it, and moves a corrupt file
 * aside to start afresh. Reads go through one prepared select and return a value when its recorded
 * type and its SQLite storage class agree; otherwise the getters answer the caller's default. The
 * single setters are batches of one, so validation, failure counting and the revision change
 * happen in one place. Methods ending in Locked, and the helpers Read and CheckWritable, expect
 * the caller to hold the mutex already.
 */
#include "engine/platform/Preferences.h"

#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"

namespace fs = std::filesystem;

namespace engine {

namespace {
// One counter for every store, so a store made where an old one stood never repeats its revision.
std::atomic<uint64_t> g_revision{0};
uint64_t NextRevision() { return ++g_revision; }
}  // namespace

namespace {

constexpr const char* kTag = "[Preferences] ";

// The statement texts; the schema is the file format (see the header).
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
constexpr const char* kSelect = "SELECT type, value FROM prefs WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
// Copies type and value inside SQLite, so even a row that Read would turn down arrives unchanged.
// ?1 is the source key, as BindKey expects, and ?2 the new one.
constexpr const char* kCopyRaw =
    "INSERT OR REPLACE INTO prefs (key, type, value) SELECT ?2, type, value FROM prefs WHERE key = ?1";

bool IsCorruptCode(int rc) {
  // Extended codes keep the primary code in the low byte: 267 & 0xff = 11, which is
  // SQLITE_CORRUPT.
  rc &= 0xff;
  return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

}  // namespace

// A value as read from a row; the one member that matches type is filled, the others keep their
// defaults.
struct Preferences::Stored {
  Type type;
  int64_t i = 0;
  double f = 0;
  std::string s;
};

// Owns the connection and its prepared statements. It can be destroyed half built, since
// finalizing a null statement does nothing.
struct Preferences::Db {
  sqlite3* db = nullptr;
  sqlite3_stmt* select = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;

  ~Db() {
    for (sqlite3_stmt* s : {select, upsert, remove, removeAll}) sqlite3_finalize(s);
    // v2 defers the close until every statement is gone; none are left here.
    if (db) sqlite3_close_v2(db);
  }
  // SQLite hands back a connection even when opening fails, so its message can be read; a null one
  // means the handle could not be allocated.
  std::string Error() const { return db ? sqlite3_errmsg(db) : "out of memory"; }
  int Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
};

namespace {

// Resets a statement on every way out so it never holds a read lock between calls.
struct StmtReset {
  sqlite3_stmt* s;
  ~StmtReset() {
    sqlite3_reset(s);
    // A reset keeps the bound values, so they are cleared separately; otherwise the last key and
    // value would stay in memory with the statement.
    sqlite3_clear_bindings(s);
  }
};

// The key is parameter 1 in every statement that takes one. SQLITE_TRANSIENT makes SQLite copy the
// bytes, so the string need not outlive the call.
int BindKey(sqlite3_stmt* s, const std::string& key) {
  return sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
}

// "<path>.corrupt-<unixtime>", with a counter when that name is taken already.
std::string AsideName(const std::string& path) {
  // A second clash within the same second gives names such as "prefs.db.corrupt-1700000000" and
  // then "prefs.db.corrupt-1700000000-1".
  std::string base = path + ".corrupt-" + std::to_string(Device::UnixTimeSeconds());
  std::string name = base;
  std::error_code ec;
  for (int i = 1; fs::exists(name, ec) && i < 1000; ++i) name = base + "-" + std::to_string(i);
  return name;
}

}  // namespace

Preferences::Preferences() : revision_(NextRevision()) {}
Preferences::~Preferences() { Close(); }

// The shared store is made on first use and starts closed; until Open succeeds reads give defaults
// and writes fail.
Preferences& Preferences::Main() {
  static Preferences main;
  return main;
}

bool Preferences::Open(const std::string& dbPath) {
  std::lock_guard lock(mutex_);
  // The revision moves even if opening then fails, because the old store is closed either way and
  // its values are gone from view.
  revision_ = NextRevision();
  CloseLocked();
  return OpenLocked(dbPath, true);
}

// Works on a local Db and moves it into db_ after the last check, so a failure leaves the store
// closed, not half open. allowRecovery is true for the first try and false for the retry, which
// limits the recursion to one level.
bool Preferences::OpenLocked(const std::string& dbPath, bool allowRecovery) {
  if (dbPath.empty()) {
    Log::Error(std::string(kTag) + "no database path given");
    return false;
  }
  std::error_code ec;
  fs::path parent = fs::path(dbPath).parent_path();
  if (!parent.empty()) {
    fs::create_directories(parent, ec);
    if (ec) {
      Log::Error(std::string(kTag) + "cannot create the folder " + parent.string() + ": " + ec.message());
      return false;
    }
  }

  auto db = std::make_unique<Db>();
  // NOMUTEX turns off SQLite's own locking on the connection, so mutex_ has to cover every use of
  // it.
  int rc = sqlite3_open_v2(dbPath.c_str(), &db->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  bool corrupt = false;
  std::string failure;
  // The && chains stop at the first failure, so corrupt and failure describe the step that broke
  // the opening.
  auto step = [&](int code, const char* what) {
    if (code == SQLITE_OK) return true;
    corrupt = IsCorruptCode(code);
    failure = std::string(what) + ": " + db->Error();
    return false;
  };

  bool ok = step(rc, "open");
  if (ok) {
    sqlite3_extended_result_codes(db->db, 1);
    // Another process of the same profile (a second window, a tool) may hold the lock for a moment.
    sqlite3_busy_timeout(db->db, 2000);
    // WAL: a commit is one append to the log, so a killed writer leaves the last complete transaction.
    // FULL also syncs the log on every commit, so a power cut loses nothing that was reported saved.
    ok = step(db->Exec("PRAGMA journal_mode=WAL"), "journal mode") &&
         step(db->Exec("PRAGMA synchronous=FULL"), "synchronous") &&
         step(db->Exec(kCreateTable), "create table");
  }
  if (ok) {
    // The header can be fine while pages are not: check the tree before trusting the file.
    sqlite3_stmt* check = nullptr;
    ok = step(sqlite3_prepare_v2(db->db, "PRAGMA quick_check", -1, &check, nullptr), "integrity check");
    if (ok) {
      int r = sqlite3_step(check);
      // A sound file answers with a single row reading "ok"; other text describes damage.
      if (r == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(check, 0);
        if (!text || std::string(reinterpret_cast<const char*>(text)) != "ok") {
          corrupt = true;
          failure = "integrity check failed";
          ok = false;
        }
      } else {
        // Ending without a row counts as corruption. Other codes, such as busy or an I/O error,
        // keep their meaning, so a file that is merely locked is not moved aside.
        ok = step(r == SQLITE_DONE ? SQLITE_CORRUPT : r, "integrity check");
      }
      sqlite3_finalize(check);
    }
  }
  if (ok) {
    // A table of the same name with other columns is not our store either.
    auto prep = [&](const char* sql, sqlite3_stmt** out) {
      int r = sqlite3_prepare_v3(db->db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
      // CREATE TABLE IF NOT EXISTS accepts a foreign prefs table, so missing columns first show up
      // here as a plain SQL error. Mapping it to NOTADB sends that file down the recovery path.
      if (r != SQLITE_OK && !IsCorruptCode(r)) r = SQLITE_NOTADB;
      return step(r, "prepare");
    };
    ok = prep(kSelect, &db->select) && prep(kUpsert, &db->upsert) && prep(kDelete, &db->remove) &&
         prep(kDeleteAll, &db->removeAll);
  }

  if (ok) {
    db_ = std::move(db);
    path_ = dbPath;
    Log::Info(std::string(kTag) + "opened " + dbPath);
    return true;
  }

  // Failures other than corruption (a lock, missing rights) leave the file where it is, since it
  // may open next time.
  if (!corrupt || !allowRecovery) {
    db.reset();
    Log::Error(std::string(kTag) + "cannot open " + dbPath + " (" + failure + ")");
    return false;
  }

  // Keep the broken file and its log for inspection instead of overwriting the player's data. They are
  // renamed while still open: closing first would let SQLite delete a log it cannot make sense of.
  std::string aside = AsideName(dbPath);
  fs::rename(dbPath, aside, ec);
  if (!ec)
    for (const char* suffix : {"-wal", "-shm"}) {
      // A separate error code, so that a failed side file does not look like a failed rename of
      // the database below.
      std::error_code ignore;
      if (fs::exists(dbPath + suffix, ignore)) fs::rename(dbPath + suffix, aside + suffix, ignore);
    }
  db.reset();
  if (ec) {
    Log::Error(std::string(kTag) + "corrupt database " + dbPath + " (" + failure +
               ") could not be moved aside: " + ec.message());
    return false;
  }
  Log::Error(std::string(kTag) + "corrupt database " + dbPath + " (" + failure + ") moved to " + aside +
             "; starting a fresh store");
  return OpenLocked(dbPath, false);
}

void Preferences::Close() {
  std::lock_guard lock(mutex_);
  revision_ = NextRevision();
  CloseLocked();
}

void Preferences::CloseLocked() {
  // Dropping the Db finalizes the statements and then closes the connection; it is harmless when
  // nothing is open.
  db_.reset();
  path_.clear();
}

bool Preferences::IsOpen() const {
  std::lock_guard lock(mutex_);
  return db_ != nullptr;
}

std::string Preferences::Path() const {
  std::lock_guard lock(mutex_);
  return path_;
}

// An empty result stands for a closed store, an absent key, a read error and a mismatched row
// alike, so callers cannot tell these apart. Read errors are logged here.
std::optional<Preferences::Stored> Preferences::Read(const std::string& key) const {
  if (!db_) return std::nullopt;
  sqlite3_stmt* s = db_->select;
  StmtReset reset{s};
  if (BindKey(s, key) != SQLITE_OK) return std::nullopt;
  int rc = sqlite3_step(s);
  if (rc == SQLITE_DONE) return std::nullopt;
  if (rc != SQLITE_ROW) {
    Log::Error(std::string(kTag) + "cannot read '" + key + "': " + db_->Error());
    return std::nullopt;
  }
  Stored v;
  v.type = Type(sqlite3_column_int(s, 0));
  int storage = sqlite3_column_type(s, 1);
  // The declared type and the storage class must agree; anything else was not written by us.
  switch (v.type) {
    case Type::Int:
      if (storage != SQLITE_INTEGER) return std::nullopt;
      v.i = sqlite3_column_int64(s, 1);
      break;
    case Type::Float:
      // A whole number kept as an integer is accepted too: a stored 3 reads as 3.0.
      if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) return std::nullopt;
      v.f = sqlite3_column_double(s, 1);
      break;
    case Type::String: {
      if (storage != SQLITE_TEXT) return std::nullopt;
      const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
      // The length comes from SQLite, not from a terminator, so text with embedded zero bytes
      // comes back whole.
      v.s.assign(text ? text : "", size_t(sqlite3_column_bytes(s, 1)));
      break;
    }
    default:
      return std::nullopt;
  }
  return v;
}

std::string Preferences::GetString(const std::string& key, const std::string& def) const {
  std::lock_guard lock(mutex_);
  auto v = Read(key);
  return v && v->type == Type::String ? v->s : def;
}

int64_t Preferences::GetInt64(const std::string& key, int64_t def) const {
  std::lock_guard lock(mutex_);
  auto v = Read(key);
  // There is no conversion between types: a key stored as a float answers the default here, even
  // when its value is whole.
  return v && v->type == Type::Int ? v->i : def;
}

int Preferences::GetInt(const std::string& key, int def) const {
  std::lock_guard lock(mutex_);
  auto v = Read(key);
  if (!v || v->type != Type::Int) return def;
  // A stored 3000000000 is above the int limit of 2147483647; a bare cast would typically turn it
  // into -1294967296.
  if (v->i < std::numeric_limits<int>::min() || v->i > std::numeric_limits<int>::max()) {
    Log::Warning(std::string(kTag) + "'" + key + "' does not fit an int; answering the default");
    return def;
  }
  return int(v->i);
}

float Preferences::GetFloat(const std::string& key, float def) const {
  std::lock_guard lock(mutex_);
  auto v = Read(key);
  return v && v->type == Type::Float ? float(v->f) : def;
}

// A row whose type and storage disagree counts as absent here, while KindOf reports it as Other.
bool Preferences::HasKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  return Read(key).has_value();
}

// Looks at the row without reading its value. None covers a closed store and a failed read as well
// as an absent key.
Preferences::Held Preferences::KindOf(const std::string& key) const {
  std::lock_guard lock(mutex_);
  if (!db_) return Held::None;
  sqlite3_stmt* s = db_->select;
  StmtReset reset{s};
  if (BindKey(s, key) != SQLITE_OK) return Held::None;
  const int rc = sqlite3_step(s);
  if (rc != SQLITE_ROW) return Held::None;
  const int storage = sqlite3_column_type(s, 1);
  // The cast can yield a number outside the enum; it matches no case and falls through to Other.
  switch (Type(sqlite3_column_int(s, 0))) {
    case Type::Int:
      return storage == SQLITE_INTEGER ? Held::Int : Held::Other;
    case Type::Float:
      return storage == SQLITE_FLOAT || storage == SQLITE_INTEGER ? Held::Float : Held::Other;
    case Type::String:
      return storage == SQLITE_TEXT ? Held::String : Held::Other;
  }
  return Held::Other;
}

bool Preferences::CopyRaw(const std::string& from, const std::string& to) {
  std::lock_guard lock(mutex_);
  revision_ = NextRevision();
  if (!CheckWritable("copy", to)) return false;
  if (to.empty()) {
    Log::Error(std::string(kTag) + "an empty key is refused");
    return false;
  }
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db_->db, kCopyRaw, -1, &s, nullptr);
  if (rc == SQLITE_OK) rc = BindKey(s, from);
  if (rc == SQLITE_OK) rc = sqlite3_bind_text(s, 2, to.data(), int(to.size()), SQLITE_TRANSIENT);
  if (rc == SQLITE_OK) rc = sqlite3_step(s);
  // A missing source key still ends in SQLITE_DONE with no row inserted, so the change count is
  // what tells. Replacing an existing target counts as 1 too, as the row REPLACE removes is not
  // counted.
  const bool copied = rc == SQLITE_DONE && sqlite3_changes(db_->db) == 1;
  if (!copied)
    Log::Error(std::string(kTag) + "cannot copy '" + from + "' to '" + to + "': " +
               (rc == SQLITE_DONE ? std::string("no such key") : db_->Error()));
  sqlite3_finalize(s);
  return copied;
}

bool Preferences::CheckWritable(const char* what, const std::string& key) const {
  if (!db_) {
    Log::Error(std::string(kTag) + what + " '" + key + "' skipped: the store is not open");
    return false;
  }
  return true;
}

namespace {
// Refuses what the store cannot keep faithfully; logged with the key only.
bool Valid(const PrefWrite& w) {
  if (w.key.empty()) {
    Log::Error(std::string(kTag) + "an empty key is refused");
    return false;
  }
  // SQLite would store NaN as NULL, which Read does not accept for a float. Infinities pass.
  if (auto* f = std::get_if<double>(&w.value); f && std::isnan(*f)) {
    Log::Error(std::string(kTag) + "'" + w.key + "': NaN cannot be stored");
    return false;
  }
  return true;
}
}  // namespace

// Needs an open store, which callers check first. An empty variant means delete, and deleting an
// absent key succeeds.
bool Preferences::ApplyLocked(const PrefWrite& w) {
  sqlite3_stmt* s = std::holds_alternative<std::monostate>(w.value) ? db_->remove : db_->upsert;
  StmtReset reset{s};
  int rc = BindKey(s, w.key);
  if (rc == SQLITE_OK) {
    if (auto* i = std::get_if<int64_t>(&w.value)) {
      sqlite3_bind_int(s, 2, int(Type::Int));
      rc = sqlite3_bind_int64(s, 3, *i);
    } else if (auto* f = std::get_if<double>(&w.value)) {
      sqlite3_bind_int(s, 2, int(Type::Float));
      rc = sqlite3_bind_double(s, 3, *f);
    } else if (auto* str = std::get_if<std::string>(&w.value)) {
      sqlite3_bind_int(s, 2, int(Type::String));
      rc = sqlite3_bind_text64(s, 3, str->data(), str->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
  }
  if (rc == SQLITE_OK) rc = sqlite3_step(s);
  // A failed bind skips the step and ends up here as well, because its code is not SQLITE_DONE
  // either.
  if (rc != SQLITE_DONE) {
    Log::Error(std::string(kTag) + "cannot write '" + w.key + "': " + db_->Error());
    return false;
  }
  return true;
}

bool Preferences::SetString(const std::string& key, const std::string& value) {
  return WriteBatch({PrefWrite::String(key, value)});
}

bool Preferences::SetInt(const std::string& key, int64_t value) { return WriteBatch({PrefWrite::Int(key, value)}); }

bool Preferences::SetFloat(const std::string& key, double value) {
  return WriteBatch({PrefWrite::Float(key, value)});
}

bool Preferences::DeleteKey(const std::string& key) { return WriteBatch({PrefWrite::Delete(key)}); }

bool Preferences::DeleteAll() {
  // One statement is its own transaction, so this needs no batch, but it must update the revision
  // and the failure count itself.
  std::lock_guard lock(mutex_);
  revision_ = NextRevision();
  if (!CheckWritable("delete all", "*")) {
    ++failedWrites_;
    return false;
  }
  StmtReset reset{db_->removeAll};
  if (sqlite3_step(db_->removeAll) != SQLITE_DONE) {
    Log::Error(std::string(kTag) + "cannot delete all keys: " + db_->Error());
    ++failedWrites_;
    return false;
  }
  return true;
}

bool Preferences::WriteBatch(const std::vector<PrefWrite>& writes) {
  std::lock_guard lock(mutex_);
  // Changes before the outcome is known, so a refused or empty batch also gives a new revision.
  revision_ = NextRevision();
  bool ok = WriteBatchLocked(writes);
  if (!ok) ++failedWrites_;
  return ok;
}

bool Preferences::WriteBatchLocked(const std::vector<PrefWrite>& writes) {
  // An empty batch succeeds even when the store is closed, because this comes before the writable
  // check.
  if (writes.empty()) return true;
  if (!CheckWritable("write", writes.front().key)) return false;
  // The whole batch is checked before the first write, so one bad entry refuses it without opening
  // a transaction.
  for (const PrefWrite& w : writes)
    if (!Valid(w)) {
      Log::Error(std::string(kTag) + "batch of " + std::to_string(writes.size()) + " writes refused");
      return false;
    }

  // A single write runs in autocommit mode, which is already its own transaction.
  if (writes.size() == 1) return ApplyLocked(writes.front());

  // IMMEDIATE takes the write lock up front, so a busy store fails before anything is written.
  if (db_->Exec("BEGIN IMMEDIATE") != SQLITE_OK) {
    Log::Error(std::string(kTag) + "cannot start a batch: " + db_->Error());
    return false;
  }
  bool ok = true;
  // Writes apply in order, so the last one wins when a key appears twice. If the second of three
  // fails, the third is not tried and the first is undone below.
  for (const PrefWrite& w : writes)
    if (!ApplyLocked(w)) {
      ok = false;
      break;
    }
  if (ok && db_->Exec("COMMIT") != SQLITE_OK) {
    Log::Error(std::string(kTag) + "cannot commit a batch: " + db_->Error());
    ok = false;
  }
  if (!ok) {
    // Some errors (disk full, I/O) roll back by themselves; only roll back what is still open.
    if (!sqlite3_get_autocommit(db_->db)) db_->Exec("ROLLBACK");
    Log::Error(std::string(kTag) + "batch of " + std::to_string(writes.size()) + " writes rolled back");
  }
  return ok;
}

}  // namespace engine
