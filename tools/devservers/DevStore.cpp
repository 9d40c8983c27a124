/*
 * Keeps the servers' accounts, sessions, scores, payouts and documents in SQLite over a single
 * connection. Open has to succeed first, since it makes the connection and the tables. The methods
 * that use the database hold mutex_ for their whole body and do not call each other; the lookup
 * they share sits in Db, which takes no lock. The lock also keeps sqlite3_changes matched to the
 * statement just run, as that count belongs to the connection. Withdraw and TakeCode add a
 * transaction around their read and write.
 */
#include "tools/devservers/DevStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

#include "engine/net/Crypto.h"

namespace tools {

namespace {

// Runs at each Open and leaves existing tables alone, so a column added here does not reach a
// database file made earlier. displayName may be NULL for many accounts, because UNIQUE does not
// compare NULLs; NOCASE makes "Ann" and "ANN" the same name.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS accounts (
  playfabId TEXT PRIMARY KEY NOT NULL,
  customId TEXT UNIQUE NOT NULL,
  displayName TEXT UNIQUE COLLATE NOCASE,
  created INTEGER NOT NULL,
  points INTEGER NOT NULL DEFAULT 0,
  redeemed INTEGER NOT NULL DEFAULT 0,
  redeemedDay INTEGER NOT NULL,
  highScore INTEGER NOT NULL DEFAULT 0,
  payoutGamertag TEXT NOT NULL DEFAULT '',
  payoutEmail TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS sessions (ticket TEXT PRIMARY KEY NOT NULL, playfabId TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS statistics (
  playfabId TEXT NOT NULL, name TEXT NOT NULL, value INTEGER NOT NULL, updated INTEGER NOT NULL,
  seq INTEGER NOT NULL, PRIMARY KEY (playfabId, name));
CREATE TABLE IF NOT EXISTS withdrawals (
  id INTEGER PRIMARY KEY, playfabId TEXT NOT NULL, amount INTEGER NOT NULL, day INTEGER NOT NULL,
  gamertag TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS authCodes (
  code TEXT PRIMARY KEY NOT NULL, clientId TEXT, redirectUri TEXT, challenge TEXT, gamertag TEXT, email TEXT,
  expires INTEGER, used INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS tokens (token TEXT PRIMARY KEY NOT NULL, gamertag TEXT, email TEXT, expires INTEGER);
CREATE TABLE IF NOT EXISTS documents (path TEXT PRIMARY KEY NOT NULL, json TEXT NOT NULL);
)";

// One prepared statement, reset and finalized on the way out.
class Stmt {
 public:
  // A failed prepare leaves s_ null; Row and Run then return false, and finalizing null does
  // nothing.
  Stmt(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s_, nullptr); }
  ~Stmt() { sqlite3_finalize(s_); }
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;

  Stmt& Bind(int i, const std::string& v) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary string may be bound. Parameters
    // count from 1, while the result columns below count from 0.
    sqlite3_bind_text(s_, i, v.data(), int(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Stmt& Bind(int i, int64_t v) {
    sqlite3_bind_int64(s_, i, v);
    return *this;
  }
  Stmt& BindNull(int i) {
    sqlite3_bind_null(s_, i);
    return *this;
  }
  // False means no more rows or an error; the two are not told apart.
  bool Row() { return s_ && sqlite3_step(s_) == SQLITE_ROW; }
  bool Run() {
    if (!s_) return false;
    int rc = sqlite3_step(s_);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
  }
  int64_t Int(int col) const { return sqlite3_column_int64(s_, col); }
  bool IsNull(int col) const { return sqlite3_column_type(s_, col) == SQLITE_NULL; }
  std::string Text(int col) const {
    const unsigned char* t = sqlite3_column_text(s_, col);
    return t ? std::string(reinterpret_cast<const char*>(t), size_t(sqlite3_column_bytes(s_, col))) : std::string();
  }

 private:
  sqlite3_stmt* s_ = nullptr;
};

// ReadAccount reads these by position, so a change in the order here must be made there too.
constexpr const char* kAccountColumns =
    "playfabId, customId, displayName, created, points, redeemed, redeemedDay, highScore, payoutGamertag, "
    "payoutEmail";

DevAccount ReadAccount(const Stmt& s) {
  DevAccount a;
  a.playfabId = s.Text(0);
  a.customId = s.Text(1);
  // An account without a name keeps the field's default.
  if (!s.IsNull(2)) a.displayName = s.Text(2);
  a.created = s.Int(3);
  a.points = s.Int(4);
  a.redeemed = s.Int(5);
  a.redeemedDay = s.Int(6);
  a.highScore = s.Int(7);
  a.payoutGamertag = s.Text(8);
  a.payoutEmail = s.Text(9);
  return a;
}

}  // namespace

struct DevStore::Db {
  sqlite3* db = nullptr;
  ~Db() {
    if (db) sqlite3_close_v2(db);
  }
  bool Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

  // The column name is pasted into the SQL, so it must be a fixed name from the code; only the
  // value is bound. The caller holds the lock.
  std::optional<DevAccount> AccountWhere(const char* column, const std::string& value) {
    std::string sql = std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE " + column + " = ?1";
    Stmt s(db, sql.c_str());
    s.Bind(1, value);
    if (!s.Row()) return std::nullopt;
    return ReadAccount(s);
  }
};

namespace {

// Commits when Commit was called, rolls back otherwise.
class Transaction {
 public:
  // BEGIN IMMEDIATE takes the write lock at once, so another connection cannot write between the
  // read and the update. It waits up to the busy timeout set in Open, and ok() is false if that
  // fails.
  explicit Transaction(sqlite3* db) : db_(db) { ok_ = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK; }
  ~Transaction() {
    // Reached on any return before Commit, so callers can leave early without cleaning up.
    if (ok_ && !done_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  bool ok() const { return ok_; }
  bool Commit() {
    done_ = true;
    return ok_ && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  }

 private:
  sqlite3* db_;
  bool ok_ = false;
  bool done_ = false;
};

}  // namespace

DevStore::DevStore() : db_(std::make_unique<Db>()) {}
DevStore::~DevStore() = default;

bool DevStore::Open(const std::string& path, std::string* error) {
  std::lock_guard lock(mutex_);
  if (db_->db) {
    // Reopening drops the earlier connection, and with it the contents of an in-memory database.
    sqlite3_close_v2(db_->db);
    db_->db = nullptr;
  }
  if (sqlite3_open_v2(path.c_str(), &db_->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    // SQLite usually gives a handle even when opening fails, and the reason is read from it; a
    // null handle means it could not be allocated.
    if (error) *error = db_->db ? sqlite3_errmsg(db_->db) : "out of memory";
    return false;
  }
  sqlite3_busy_timeout(db_->db, 5000);
  db_->Exec("PRAGMA journal_mode=WAL");
  // A crash may lose the last moments of a development session, never tear a row; tests stay fast.
  db_->Exec("PRAGMA synchronous=NORMAL");
  if (!db_->Exec(kSchema)) {
    if (error) *error = sqlite3_errmsg(db_->db);
    return false;
  }
  return true;
}

std::optional<DevAccount> DevStore::AccountByCustomId(const std::string& customId) {
  std::lock_guard lock(mutex_);
  return db_->AccountWhere("customId", customId);
}

std::optional<DevAccount> DevStore::Account(const std::string& playfabId) {
  std::lock_guard lock(mutex_);
  return db_->AccountWhere("playfabId", playfabId);
}

DevAccount DevStore::CreateAccount(const std::string& customId, int64_t now, int64_t today) {
  std::lock_guard lock(mutex_);
  // Asking again with a known custom id returns the stored account instead of making a second one.
  if (auto existing = db_->AccountWhere("customId", customId)) return *existing;
  DevAccount a;
  // Sixteen hex digits, like the ids the real service hands out.
  a.playfabId = engine::Crypto::Hex(engine::Crypto::RandomBytes(8));
  std::transform(a.playfabId.begin(), a.playfabId.end(), a.playfabId.begin(), ::toupper);
  a.customId = customId;
  a.created = now;
  // A new account starts on the current day, so its first withdrawal that day is not answered with
  // "hasDayPassed".
  a.redeemedDay = today;
  Stmt s(db_->db, "INSERT INTO accounts (playfabId, customId, created, redeemedDay) VALUES (?1, ?2, ?3, ?4)");
  s.Bind(1, a.playfabId).Bind(2, customId).Bind(3, now).Bind(4, today).Run();
  return a;
}

std::string DevStore::NewSession(const std::string& playfabId) {
  std::lock_guard lock(mutex_);
  // The account id followed by 24 random bytes in hex, 48 digits. The account is found through the
  // sessions table, not by taking the ticket apart.
  std::string ticket = playfabId + "-" + engine::Crypto::Hex(engine::Crypto::RandomBytes(24));
  Stmt s(db_->db, "INSERT INTO sessions (ticket, playfabId) VALUES (?1, ?2)");
  s.Bind(1, ticket).Bind(2, playfabId).Run();
  return ticket;
}

std::optional<std::string> DevStore::SessionAccount(const std::string& ticket) {
  std::lock_guard lock(mutex_);
  Stmt s(db_->db, "SELECT playfabId FROM sessions WHERE ticket = ?1");
  s.Bind(1, ticket);
  if (!s.Row()) return std::nullopt;
  return s.Text(0);
}

bool DevStore::SetDisplayName(const std::string& playfabId, const std::string& name) {
  std::lock_guard lock(mutex_);
  Stmt s(db_->db, "UPDATE accounts SET displayName = ?2 WHERE playfabId = ?1");
  s.Bind(1, playfabId).Bind(2, name);
  // An UPDATE that matches no row still succeeds, so the change count is what reveals an unknown
  // account.
  return s.Run() && sqlite3_changes(db_->db) == 1;  // the UNIQUE constraint fails for a taken name
}

bool DevStore::LinkPayout(const std::string& playfabId, const std::string& gamertag, const std::string& email) {
  std::lock_guard lock(mutex_);
  Stmt s(db_->db, "UPDATE accounts SET payoutGamertag = ?2, payoutEmail = ?3 WHERE playfabId = ?1");
  s.Bind(1, playfabId).Bind(2, gamertag).Bind(3, email);
  return s.Run() && sqlite3_changes(db_->db) == 1;
}

bool DevStore::AddPoints(const std::string& playfabId, int64_t amount) {
  std::lock_guard lock(mutex_);
  // The addition is done inside SQL, so no balance read earlier can overwrite a newer one. The
  // amount is applied as given, without a look at its sign or size.
  Stmt s(db_->db, "UPDATE accounts SET points = points + ?2 WHERE playfabId = ?1");
  s.Bind(1, playfabId).Bind(2, amount);
  return s.Run() && sqlite3_changes(db_->db) == 1;
}

// True only when the day really moved on. A second call on the same day matches no row and returns
// false, so the redeemed total is cleared once a day and the stored day never goes back.
bool DevStore::RollDay(const std::string& playfabId, int64_t today) {
  std::lock_guard lock(mutex_);
  Stmt s(db_->db, "UPDATE accounts SET redeemed = 0, redeemedDay = ?2 WHERE playfabId = ?1 AND redeemedDay < ?2");
  s.Bind(1, playfabId).Bind(2, today);
  return s.Run() && sqlite3_changes(db_->db) == 1;
}

// Pays out as much of the request as the balance and the day's allowance permit. The checks run
// inside the transaction, so the figures they see are the ones updated, and each early return
// rolls back. A refusal carries its reason in message.
DevWithdrawal DevStore::Withdraw(const std::string& playfabId, int64_t requested, int64_t today, int64_t allowance) {
  std::lock_guard lock(mutex_);
  DevWithdrawal w;
  Transaction tx(db_->db);
  if (!tx.ok()) {
    w.message = "Server busy, please try again.";
    return w;
  }
  auto a = db_->AccountWhere("playfabId", playfabId);
  if (!a) {
    w.message = "Account not found.";
    return w;
  }
  if (requested <= 0) {
    w.message = "Invalid amount.";
    return w;
  }
  if (a->payoutGamertag.empty()) {
    w.message = "please login with ZEBEDEE";
    return w;
  }
  // Tested before the allowance, since redeemed still holds an earlier day's total. Nothing is
  // paid or reset here; RollDay does the reset, and until it has run the same answer comes back.
  if (a->redeemedDay < today) {
    w.type = "hasDayPassed";
    w.success = true;
    w.message = "A new day has begun. Please withdraw again.";
    return w;
  }
  int64_t left = allowance - a->redeemed;
  if (left <= 0) {
    w.message = "You have reached today's withdrawal limit.";
    return w;
  }
  if (a->points <= 0) {
    w.message = "NOT ENOUGH BALANCE!";
    return w;
  }
  // With 100 requested, 80 points, an allowance of 200 and 150 already redeemed, left is 50 and so
  // take is 50. The account then has 30 points and 200 redeemed. The checks above make all three
  // values positive.
  int64_t take = std::min({requested, a->points, left});
  Stmt u(db_->db, "UPDATE accounts SET points = points - ?2, redeemed = redeemed + ?2 WHERE playfabId = ?1");
  Stmt r(db_->db, "INSERT INTO withdrawals (playfabId, amount, day, gamertag) VALUES (?1, ?2, ?3, ?4)");
  // The balance change and the withdrawal record are committed together, so neither is kept
  // without the other.
  if (!u.Bind(1, playfabId).Bind(2, take).Run() ||
      !r.Bind(1, playfabId).Bind(2, take).Bind(3, today).Bind(4, a->payoutGamertag).Run() || !tx.Commit()) {
    w.message = "Server busy, please try again.";
    return w;
  }
  w.success = true;
  w.amount = take;
  w.message = "WITHDRAW SUCCESSFUL! " + std::to_string(take) + " sats sent to " + a->payoutGamertag + ".";
  return w;
}

void DevStore::SetHighScore(const std::string& playfabId, int64_t score) {
  std::lock_guard lock(mutex_);
  // With two arguments MAX is SQLite's scalar function, so a lower score leaves the stored one as
  // it is.
  Stmt s(db_->db, "UPDATE accounts SET highScore = MAX(highScore, ?2) WHERE playfabId = ?1");
  s.Bind(1, playfabId).Bind(2, score).Run();
}

// Holds one row per account and name, and the newest value replaces the old even when it is lower.
// Each write also takes the next seq, which Leaderboard uses to order ties.
void DevStore::SetStatistic(const std::string& playfabId, const std::string& name, int64_t value, int64_t now) {
  std::lock_guard lock(mutex_);
  Stmt s(db_->db,
         "INSERT INTO statistics (playfabId, name, value, updated, seq) VALUES (?1, ?2, ?3, ?4, "
         "(SELECT IFNULL(MAX(seq), 0) + 1 FROM statistics)) "
         "ON CONFLICT(playfabId, name) DO UPDATE SET value = excluded.value, updated = excluded.updated, "
         "seq = excluded.seq");
  s.Bind(1, playfabId).Bind(2, name).Bind(3, value).Bind(4, now).Run();
}

namespace {
// Equal values rank by seq, so whoever wrote the score first stands higher; writing the same score
// again moves a player behind the others who share it. The LEFT JOIN keeps statistics whose
// account is missing, with an empty name.
constexpr const char* kRanked =
    "SELECT s.playfabId, IFNULL(a.displayName, ''), s.value FROM statistics s LEFT JOIN accounts a "
    "ON a.playfabId = s.playfabId WHERE s.name = ?1 ORDER BY s.value DESC, s.seq ASC";
}

std::vector<DevLeaderboardRow> DevStore::Leaderboard(const std::string& name, int start, int count) {
  std::lock_guard lock(mutex_);
  std::vector<DevLeaderboardRow> out;
  std::string sql = std::string(kRanked) + " LIMIT ?2 OFFSET ?3";
  Stmt s(db_->db, sql.c_str());
  s.Bind(1, name).Bind(2, int64_t(count)).Bind(3, int64_t(start));
  // Positions count from 0 over the whole board, so the first row of a page that starts at 20 has
  // position 20.
  for (int pos = start; s.Row(); ++pos) out.push_back({s.Text(0), s.Text(1), s.Int(2), pos});
  return out;
}

// Reads the whole ranking to find the player's place, then cuts out a window around it. A player
// without this statistic gets an empty list.
std::vector<DevLeaderboardRow> DevStore::LeaderboardAround(const std::string& playfabId, const std::string& name,
                                                           int count) {
  std::lock_guard lock(mutex_);
  std::vector<DevLeaderboardRow> all;
  Stmt s(db_->db, kRanked);
  s.Bind(1, name);
  for (int pos = 0; s.Row(); ++pos) all.push_back({s.Text(0), s.Text(1), s.Int(2), pos});
  auto it = std::find_if(all.begin(), all.end(), [&](const DevLeaderboardRow& r) { return r.playfabId == playfabId; });
  if (it == all.end() || count <= 0) return {};
  int rank = int(it - all.begin());
  // Centres the player, then shifts the window to stay full at either end. With 10 rows and a
  // count of 5, rank 8 would start at 6 but is pulled back to 5, giving rows 5 to 9; rank 0 starts
  // at 0. A board shorter than count is returned whole.
  int first = std::max(0, std::min(rank - (count - 1) / 2, int(all.size()) - count));
  int last = std::min(int(all.size()), first + count);
  return std::vector<DevLeaderboardRow>(all.begin() + first, all.begin() + last);
}

// The used column is left to its default of 0, which marks the code as not yet taken.
void DevStore::SaveCode(const std::string& code, const DevAuthCode& c) {
  std::lock_guard lock(mutex_);
  Stmt s(db_->db,
         "INSERT INTO authCodes (code, clientId, redirectUri, challenge, gamertag, email, expires) "
         "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
  s.Bind(1, code).Bind(2, c.clientId).Bind(3, c.redirectUri).Bind(4, c.challenge).Bind(5, c.gamertag).Bind(6, c.email);
  s.Bind(7, c.expires).Run();
}

// A code can be taken once: the read skips used codes, and the mark is committed before the code
// is returned. The expiry time is handed back unchecked, for the caller to compare.
std::optional<DevAuthCode> DevStore::TakeCode(const std::string& code) {
  std::lock_guard lock(mutex_);
  Transaction tx(db_->db);
  Stmt s(db_->db,
         "SELECT clientId, redirectUri, challenge, gamertag, email, expires FROM authCodes WHERE code = ?1 AND used = 0");
  s.Bind(1, code);
  if (!tx.ok() || !s.Row()) return std::nullopt;
  DevAuthCode c{s.Text(0), s.Text(1), s.Text(2), s.Text(3), s.Text(4), s.Int(5)};
  Stmt u(db_->db, "UPDATE authCodes SET used = 1 WHERE code = ?1");
  if (!u.Bind(1, code).Run() || !tx.Commit()) return std::nullopt;
  return c;
}

void DevStore::SaveToken(const std::string& token, const DevPayoutUser& user, int64_t expires) {
  std::lock_guard lock(mutex_);
  // Saving a token that already exists replaces its user and expiry.
  Stmt s(db_->db, "INSERT OR REPLACE INTO tokens (token, gamertag, email, expires) VALUES (?1, ?2, ?3, ?4)");
  s.Bind(1, token).Bind(2, user.gamertag).Bind(3, user.email).Bind(4, expires).Run();
}

std::optional<DevPayoutUser> DevStore::TokenUser(const std::string& token, int64_t now) {
  std::lock_guard lock(mutex_);
  // A token no longer counts from the very second it expires. The now passed here must be in the
  // same unit as the expires given to SaveToken.
  Stmt s(db_->db, "SELECT gamertag, email FROM tokens WHERE token = ?1 AND expires > ?2");
  s.Bind(1, token).Bind(2, now);
  if (!s.Row()) return std::nullopt;
  return DevPayoutUser{s.Text(0), s.Text(1)};
}

void DevStore::PutDocument(const std::string& path, const std::string& json) {
  std::lock_guard lock(mutex_);
  // Replaces the whole document at that path; nothing is merged.
  Stmt s(db_->db, "INSERT OR REPLACE INTO documents (path, json) VALUES (?1, ?2)");
  s.Bind(1, path).Bind(2, json).Run();
}

std::optional<std::string> DevStore::Document(const std::string& path) {
  std::lock_guard lock(mutex_);
  Stmt s(db_->db, "SELECT json FROM documents WHERE path = ?1");
  s.Bind(1, path);
  if (!s.Row()) return std::nullopt;
  return s.Text(0);
}

// Overwrites the three figures directly, with no allowance check and no row in withdrawals.
// Setting redeemedDay before today makes the next valid withdrawal answer "hasDayPassed", provided
// a payout gamertag is linked.
bool DevStore::SetBalances(const std::string& playfabId, int64_t points, int64_t redeemed, int64_t redeemedDay) {
  std::lock_guard lock(mutex_);
  Stmt s(db_->db, "UPDATE accounts SET points = ?2, redeemed = ?3, redeemedDay = ?4 WHERE playfabId = ?1");
  s.Bind(1, playfabId).Bind(2, points).Bind(3, redeemed).Bind(4, redeemedDay);
  return s.Run() && sqlite3_changes(db_->db) == 1;
}

}  // namespace tools
