// SQLite-backed flat client-data library.
//
// One database per library directory.  Records are rows of
//   rec(filenum, key, plan, data)
// and result variables rows of
//   var(key, plan, name, value).
// WAL mode lets a reader (the web server) see the last whole record while the
// engine writes; every store is one transaction (or part of the batch's
// transaction), so a store that fails, or a process that dies in the middle
// of one, leaves the previous record intact.

#include "platform/flatdata/rylflat.h"
#include "platform/flatdata/flatdata_admin.h"

#include <sqlite3.h>

#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kBusyTimeoutMs = 30000;

// The statements of the record and variable accesses, prepared once per
// opening of the database (each call would otherwise parse its SQL again).
// A store first updates the row in place and inserts one only when there is
// none: for the usual store over an existing row that costs one seek, where
// an insert with a conflict clause looks the key up again for its update.
// The transaction statements are kept too: each request begins and commits
// one, and sqlite3_exec would parse them every time.
enum StatementId : int {
  kGetRec, kUpdateRec, kInsertRec, kGetVar, kUpdateVar, kInsertVar, kGetMemberVars,
  kBegin, kCommit, kRollback, kStatementCount
};

constexpr const char* kStatementSql[kStatementCount] = {
    "SELECT data FROM rec WHERE filenum=?1 AND key=?2 AND plan=?3",
    "UPDATE rec SET data=?4 WHERE filenum=?1 AND key=?2 AND plan=?3",
    "INSERT INTO rec(filenum, key, plan, data) VALUES(?1, ?2, ?3, ?4)",
    "SELECT value FROM var WHERE key=?1 AND plan=?2 AND name=?3",
    "UPDATE var SET value=?4 WHERE key=?1 AND plan=?2 AND name=?3",
    "INSERT INTO var(key, plan, name, value) VALUES(?1, ?2, ?3, ?4)",
    "SELECT name, value FROM var WHERE key=?1 AND plan=?2",
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
};

// The result variables of one member and plan as the database holds them,
// read once inside a batch.  The batch holds the write lock from its
// beginning to its end, so no other connection can change them meanwhile,
// and every store of ours inside the batch goes through here and keeps the
// copy up to date: a read is then answered without a statement, and a store
// of the value already held needs none (the database would be left exactly
// as it is).  The copy is dropped when the batch ends or a store fails.
struct MemberVars {
  int32_t key;
  int plan;
  std::vector<std::pair<std::string, std::string>> vars;  // name, value

  std::string* Find(const char* name) {
    for (auto& [n, v] : vars)
      if (n == name) return &v;
    return nullptr;
  }
};

struct FlatStore {
  sqlite3* db = nullptr;
  sqlite3_stmt* statements[kStatementCount] = {};
  int varPlan = 0;
  int failStores = 0;
  bool inBatch = false;      // a batch transaction is open
  bool batchFailed = false;  // a store of the open batch failed
  std::vector<MemberVars> batchVars;  // only while a batch is open
};

FlatStore g_store;
std::mutex g_lock;

bool Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Length of a NUL-terminated text within a fixed array; n when unterminated.
size_t BoundedLength(const char* text, size_t n) {
  const void* nul = std::memchr(text, 0, n);
  return nul ? static_cast<size_t>(static_cast<const char*>(nul) - text) : n;
}

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  explicit operator bool() const { return stmt_ != nullptr; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// One of the prepared statements of the open database, for one use: reset
// when the use ends, so that it holds no lock afterwards.  Its bindings are
// left as they are: every use binds all of its parameters before it steps,
// so a caller's buffer named by an earlier use is never read again (and
// clearing them cost a call per statement).
class Prepared {
 public:
  explicit Prepared(StatementId id) {
    sqlite3_stmt*& slot = g_store.statements[id];
    if (!slot && sqlite3_prepare_v2(g_store.db, kStatementSql[id], -1, &slot, nullptr) != SQLITE_OK) slot = nullptr;
    stmt_ = slot;
  }
  ~Prepared() {
    if (stmt_) sqlite3_reset(stmt_);
  }
  Prepared(const Prepared&) = delete;
  Prepared& operator=(const Prepared&) = delete;
  explicit operator bool() const { return stmt_ != nullptr; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// Runs one of the kept transaction statements; true when it succeeded.
bool RunKept(StatementId id) {
  Prepared st(id);
  return st && sqlite3_step(st.get()) == SQLITE_DONE;
}

// The open batch's copy of the variables of (key, plan), read from the
// database on first use; null outside a batch, or when they cannot be read
// or hold a name or value that is not text (those take the statements).
MemberVars* BatchVars(int32_t key, int plan) {
  if (!g_store.inBatch) return nullptr;
  for (MemberVars& m : g_store.batchVars)
    if (m.key == key && m.plan == plan) return &m;
  Prepared st(kGetMemberVars);
  if (!st) return nullptr;
  sqlite3_bind_int(st.get(), 1, key);
  sqlite3_bind_int(st.get(), 2, plan);
  MemberVars m{key, plan, {}};
  m.vars.reserve(8);  // a member has a handful
  int rc;
  while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
    // Asked before the texts are taken, which would convert them.
    if (sqlite3_column_type(st.get(), 0) != SQLITE_TEXT || sqlite3_column_type(st.get(), 1) != SQLITE_TEXT)
      return nullptr;
    auto text = [&](int col) {
      const unsigned char* t = sqlite3_column_text(st.get(), col);
      return std::string(t ? reinterpret_cast<const char*>(t) : "",
                         static_cast<size_t>(sqlite3_column_bytes(st.get(), col)));
    };
    m.vars.emplace_back(text(0), text(1));
  }
  if (rc != SQLITE_DONE) return nullptr;
  g_store.batchVars.push_back(std::move(m));
  return &g_store.batchVars.back();
}

void CloseLocked() {
  for (sqlite3_stmt*& statement : g_store.statements) {
    sqlite3_finalize(statement);
    statement = nullptr;
  }
  // Closing with a batch open rolls it back.
  g_store.inBatch = false;
  g_store.batchFailed = false;
  g_store.batchVars.clear();
  if (g_store.db) {
    sqlite3_close_v2(g_store.db);
    g_store.db = nullptr;
  }
}

}  // namespace

int RYLFLAT_Init(const RYLFLAT_Init_t* init) {
  std::lock_guard<std::mutex> guard(g_lock);
  if (!init || init->recordSize != sizeof(RYLFLAT_Init_t)) return RYLFLAT_BADINIT;
  size_t dirLen = BoundedLength(init->libraryDirectory, sizeof init->libraryDirectory);
  if (dirLen == 0 || dirLen == sizeof init->libraryDirectory) return RYLFLAT_BADINIT;

  CloseLocked();
  g_store.varPlan = 0;

  std::string path(init->libraryDirectory, dirLen);
  if (path.back() != '/') path += '/';
  path += RYLFLAT_DatabaseName;

  // SQLite's count of the memory it holds takes a global mutex on every
  // allocation and release of the library (a statement makes several); the
  // count is never read.  The setting is taken only before the library's
  // first use in the process and is refused, harmlessly, afterwards.
  static const bool memoryCountOff [[maybe_unused]] = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;

  sqlite3* db = nullptr;
  // Every use of the connection holds g_lock, so SQLite's own connection
  // mutex, taken on each bind, step and column call, is left out.
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_close_v2(db);
    return RYLFLAT_BADOPEN;
  }
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  bool ok = Exec(db, "PRAGMA journal_mode=WAL") &&
            Exec(db, "PRAGMA synchronous=NORMAL") &&
            Exec(db,
                 "CREATE TABLE IF NOT EXISTS rec("
                 " filenum INTEGER NOT NULL, key INTEGER NOT NULL, plan INTEGER NOT NULL,"
                 " data BLOB NOT NULL, PRIMARY KEY(filenum, key, plan))") &&
            Exec(db,
                 "CREATE TABLE IF NOT EXISTS var("
                 " key INTEGER NOT NULL, plan INTEGER NOT NULL, name TEXT NOT NULL,"
                 " value TEXT NOT NULL, PRIMARY KEY(key, plan, name))");
  if (!ok) {
    sqlite3_close_v2(db);
    return RYLFLAT_BADOPEN;
  }
  g_store.db = db;
  return RYLFLAT_OK;
}

int RYLFLAT_Close() {
  std::lock_guard<std::mutex> guard(g_lock);
  bool wasOpen = g_store.db != nullptr;
  CloseLocked();
  return wasOpen ? 1 : 0;
}

int RYLFLAT_GetRec(const RYLFLAT_Init_t*, int32_t key, int fileNumber, int plan, void* buffer,
                   uint32_t capacity, uint32_t* bytesRead) {
  std::lock_guard<std::mutex> guard(g_lock);
  if (bytesRead) *bytesRead = 0;
  g_store.varPlan = plan;
  if (!g_store.db) return RYLFLAT_BADINIT;
  Prepared st(kGetRec);
  if (!st) return RYLFLAT_BADREAD;
  sqlite3_bind_int(st.get(), 1, fileNumber);
  sqlite3_bind_int(st.get(), 2, key);
  sqlite3_bind_int(st.get(), 3, plan);
  int rc = sqlite3_step(st.get());
  if (rc == SQLITE_DONE) return RYLFLAT_OK;  // no such record: 0 bytes
  if (rc != SQLITE_ROW) return RYLFLAT_BADREAD;
  const void* data = sqlite3_column_blob(st.get(), 0);
  uint64_t size = static_cast<uint64_t>(sqlite3_column_bytes(st.get(), 0));
  uint32_t n = size < capacity ? static_cast<uint32_t>(size) : capacity;
  if (n > 0 && buffer && data) std::memcpy(buffer, data, n);
  else n = 0;
  if (bytesRead) *bytesRead = n;
  return RYLFLAT_OK;
}

int RYLFLAT_SetRec(const RYLFLAT_Init_t*, int32_t key, int fileNumber, int plan, const void* buffer,
                   uint32_t size) {
  std::lock_guard<std::mutex> guard(g_lock);
  g_store.varPlan = plan;
  if (!g_store.db) return RYLFLAT_BADINIT;
  if (size > 0 && !buffer) {
    if (g_store.inBatch) g_store.batchFailed = true;
    return RYLFLAT_BADWRITE;
  }
  const bool own = !g_store.inBatch;
  if (own && !RunKept(kBegin)) return RYLFLAT_BADWRITE;
  // Updates the record, or inserts it when there is none yet.
  const auto store = [&](StatementId id, bool* changed) {
    Prepared st(id);
    if (!st) return false;
    sqlite3_bind_int(st.get(), 1, fileNumber);
    sqlite3_bind_int(st.get(), 2, key);
    sqlite3_bind_int(st.get(), 3, plan);
    if (size > 0) sqlite3_bind_blob64(st.get(), 4, buffer, size, SQLITE_STATIC);
    else sqlite3_bind_zeroblob(st.get(), 4, 0);
    if (sqlite3_step(st.get()) != SQLITE_DONE) return false;
    *changed = sqlite3_changes(g_store.db) > 0;
    return true;
  };
  bool changed = false;
  bool ok = store(kUpdateRec, &changed);
  if (ok && !changed) ok = store(kInsertRec, &changed);
  if (ok && g_store.failStores > 0) {
    --g_store.failStores;
    ok = false;
  }
  if (!own) {
    if (!ok) g_store.batchFailed = true;
    return ok ? RYLFLAT_OK : RYLFLAT_BADWRITE;
  }
  if (!ok || !RunKept(kCommit)) {
    RunKept(kRollback);
    return RYLFLAT_BADWRITE;
  }
  return RYLFLAT_OK;
}

int RYLFLAT_BeginBatch() {
  std::lock_guard<std::mutex> guard(g_lock);
  if (!g_store.db) return RYLFLAT_BADINIT;
  if (g_store.inBatch) return RYLFLAT_BADTXMODE;
  // IMMEDIATE takes the write lock now, so that no other writer can slip in
  // between the batch's reads and its first store.
  if (!RunKept(kBegin)) return RYLFLAT_BADWRITE;
  g_store.inBatch = true;
  g_store.batchFailed = false;
  g_store.batchVars.clear();
  return RYLFLAT_OK;
}

int RYLFLAT_EndBatch(bool commit) {
  std::lock_guard<std::mutex> guard(g_lock);
  if (!g_store.db) return RYLFLAT_BADINIT;
  if (!g_store.inBatch) return RYLFLAT_BADTXMODE;
  g_store.inBatch = false;
  g_store.batchVars.clear();
  const bool failed = g_store.batchFailed;
  g_store.batchFailed = false;
  if (commit && !failed && RunKept(kCommit)) return RYLFLAT_OK;
  RunKept(kRollback);
  return commit ? RYLFLAT_BADWRITE : RYLFLAT_OK;
}

int RYLFLAT_GetVarValue(int32_t key, const char* name, char* buffer, uint32_t size) {
  std::lock_guard<std::mutex> guard(g_lock);
  if (buffer && size > 0) buffer[0] = 0;
  if (!g_store.db) return RYLFLAT_BADINIT;
  if (!name || !buffer || size == 0) return RYLFLAT_BADREAD;
  if (MemberVars* m = BatchVars(key, g_store.varPlan)) {
    if (const std::string* value = m->Find(name)) {
      const size_t len = value->size() > size - 1 ? size - 1 : value->size();
      if (len) std::memcpy(buffer, value->data(), len);
      buffer[len] = 0;
    }
    return RYLFLAT_OK;
  }
  Prepared st(kGetVar);
  if (!st) return RYLFLAT_BADREAD;
  sqlite3_bind_int(st.get(), 1, key);
  sqlite3_bind_int(st.get(), 2, g_store.varPlan);
  sqlite3_bind_text(st.get(), 3, name, -1, SQLITE_STATIC);
  int rc = sqlite3_step(st.get());
  if (rc == SQLITE_DONE) return RYLFLAT_OK;
  if (rc != SQLITE_ROW) return RYLFLAT_BADREAD;
  const unsigned char* text = sqlite3_column_text(st.get(), 0);
  size_t len = static_cast<size_t>(sqlite3_column_bytes(st.get(), 0));
  if (len > size - 1) len = size - 1;
  if (text && len) std::memcpy(buffer, text, len);
  buffer[len] = 0;
  return RYLFLAT_OK;
}

int RYLFLAT_SetVarValue(int32_t key, const char* name, const char* value) {
  std::lock_guard<std::mutex> guard(g_lock);
  if (!g_store.db) return RYLFLAT_BADINIT;
  const auto failed = [] {
    if (g_store.inBatch) g_store.batchFailed = true;
    return RYLFLAT_BADWRITE;
  };
  if (!name || !value) return failed();
  // Updates the variable, or inserts it when there is none yet.  Inside a
  // batch the copy of the member's variables tells which of the two it
  // takes, and that a value stored again unchanged takes neither.
  MemberVars* known = BatchVars(key, g_store.varPlan);
  std::string* held = known ? known->Find(name) : nullptr;
  if (held && *held == value) return RYLFLAT_OK;
  const auto store = [&](StatementId id, bool* changed) {
    Prepared st(id);
    if (!st) return false;
    sqlite3_bind_int(st.get(), 1, key);
    sqlite3_bind_int(st.get(), 2, g_store.varPlan);
    sqlite3_bind_text(st.get(), 3, name, -1, SQLITE_STATIC);
    sqlite3_bind_text(st.get(), 4, value, -1, SQLITE_STATIC);
    if (sqlite3_step(st.get()) != SQLITE_DONE) return false;
    *changed = sqlite3_changes(g_store.db) > 0;
    return true;
  };
  bool changed = false;
  bool ok = !known || held ? store(kUpdateVar, &changed) : true;
  if (ok && !changed) ok = store(kInsertVar, &changed);
  if (!ok) {
    g_store.batchVars.clear();
    return failed();
  }
  if (held) {
    *held = value;
  } else if (known) {
    known->vars.emplace_back(name, value);
  }
  return RYLFLAT_OK;
}

int RylFlatListRecords(std::vector<FlatRecordInfo>* out) {
  std::lock_guard<std::mutex> guard(g_lock);
  out->clear();
  if (!g_store.db) return RYLFLAT_BADINIT;
  Statement st(g_store.db,
               "SELECT filenum, key, plan, length(data) FROM rec WHERE length(data) > 0"
               " ORDER BY filenum, key & 4294967295, plan");
  if (!st) return RYLFLAT_BADREAD;
  int rc;
  while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
    out->push_back({sqlite3_column_int(st.get(), 0), sqlite3_column_int(st.get(), 1),
                    sqlite3_column_int(st.get(), 2),
                    static_cast<uint64_t>(sqlite3_column_int64(st.get(), 3))});
  }
  return rc == SQLITE_DONE ? RYLFLAT_OK : RYLFLAT_BADREAD;
}

int RylFlatListVars(int32_t key, int plan, std::vector<FlatVariable>* out) {
  std::lock_guard<std::mutex> guard(g_lock);
  out->clear();
  if (!g_store.db) return RYLFLAT_BADINIT;
  Statement st(g_store.db, "SELECT name, value FROM var WHERE key=?1 AND plan=?2 ORDER BY rowid");
  if (!st) return RYLFLAT_BADREAD;
  sqlite3_bind_int(st.get(), 1, key);
  sqlite3_bind_int(st.get(), 2, plan);
  int rc;
  while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
    auto text = [&](int col) {
      const unsigned char* t = sqlite3_column_text(st.get(), col);
      return std::string(t ? reinterpret_cast<const char*>(t) : "",
                         static_cast<size_t>(sqlite3_column_bytes(st.get(), col)));
    };
    out->push_back({text(0), text(1)});
  }
  return rc == SQLITE_DONE ? RYLFLAT_OK : RYLFLAT_BADREAD;
}

bool RylFlatInitRecord(const std::string& dir, RYLFLAT_Init_t* init) {
  std::memset(init, 0, sizeof *init);
  init->recordSize = sizeof *init;
  init->language = 1;
  init->one = 1;
  init->taxYear = 2005;
  if (dir.size() >= sizeof init->libraryDirectory) return false;
  std::memcpy(init->libraryDirectory, dir.data(), dir.size());
  std::memcpy(init->logDirectory, dir.data(), dir.size());
  return true;
}

void RylFlatSetVarPlan(int plan) {
  std::lock_guard<std::mutex> guard(g_lock);
  g_store.varPlan = plan;
}

const char* RylFlatCodeName(int code) {
  static const char* const kNames[] = {"BADTXMODE", "BADINIT",  "BADCOPY",      "DESTEXISTS", "NOFILES",
                                       "BADWRITE",  "BADMALLOC", "NOSECTION",   "BADOPEN",    "BADREAD",
                                       "BADHEADER", "BADSIGNATURE", "BADSEEK", "BADOPENTEMP"};
  if (code >= RYLFLAT_BADTXMODE && code <= RYLFLAT_BADOPENTEMP) return kNames[code - RYLFLAT_BADTXMODE];
  return "??";
}

void RylFlatFailNextStores(int n) {
  std::lock_guard<std::mutex> guard(g_lock);
  g_store.failStores = n;
}
