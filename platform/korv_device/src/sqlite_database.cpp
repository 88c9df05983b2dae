#include "sqlite_database.h"

namespace korv {

namespace {

// Steps between two calls of the budget's counter, and calls allowed:
// reading 20,000 songs takes 780 calls.
constexpr int kStepsPerCall = 1000;
constexpr uint64_t kCallBudget = 50000;

// A file name as the path of a "file:" URI.
std::string UriPath(const std::string& file) {
  std::string uri;
  for (char c : file) {
    if (c == '%' || c == '?' || c == '#') {
      static const char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[static_cast<unsigned char>(c) >> 4];
      uri += kHex[static_cast<unsigned char>(c) & 15];
    } else {
      uri += c;
    }
  }
  return uri;
}

}  // namespace

SqliteDatabase::~SqliteDatabase() {
  if (db_) sqlite3_close(db_);
}

bool SqliteDatabase::Open(const std::string& file, Mode mode) {
  bool immutable = mode == kImmutable;
  std::string name = immutable ? "file:" + UriPath(file) + "?immutable=1" : file;
  int flags = SQLITE_OPEN_NOMUTEX |
              (immutable ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI : SQLITE_OPEN_READWRITE);
  if (sqlite3_open_v2(name.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    SetError("cannot be opened");
    return false;
  }
  sqlite3_busy_timeout(db_, 2000);
  // The schema is the device's: nothing in it may call functions with
  // effects, and no query may run without end.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_progress_handler(db_, kStepsPerCall, &SqliteDatabase::CountSteps, this);
  // Reading the schema is the first thing that fails on a file that is not
  // a database (or is encrypted or damaged at its start).
  int rc = sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    SetError("cannot be read");
    return false;
  }
  return true;
}

int SqliteDatabase::CountSteps(void* database) {
  return ++static_cast<SqliteDatabase*>(database)->steps_ > kCallBudget ? 1 : 0;
}

bool SqliteDatabase::AreTables(std::initializer_list<const char*> names) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT type FROM sqlite_master WHERE name = ?1 COLLATE NOCASE", -1,
                         &stmt, nullptr) != SQLITE_OK)
    return false;
  bool all = true;
  for (const char* name : names) {
    sqlite3_reset(stmt);
    sqlite3_bind_text(stmt, 1, name, -1, SQLITE_STATIC);
    const unsigned char* type =
        sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_text(stmt, 0) : nullptr;
    if (!type || std::string(reinterpret_cast<const char*>(type)) != "table") all = false;
  }
  sqlite3_finalize(stmt);
  return all;
}

void SqliteDatabase::SetError(const std::string& what) {
  error_ = what;
  int code = db_ ? sqlite3_errcode(db_) : SQLITE_OK;
  if (code != SQLITE_OK && code != SQLITE_ROW && code != SQLITE_DONE)
    error_ += std::string(": ") + sqlite3_errmsg(db_);
}

std::set<std::string> SqliteDatabase::Columns(const std::string& table) {
  std::set<std::string> columns;
  if (!AreTables({table.c_str()})) return columns;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT name FROM pragma_table_info(?1)", -1, &stmt, nullptr) !=
      SQLITE_OK)
    return columns;
  sqlite3_bind_text(stmt, 1, table.c_str(), -1, SQLITE_TRANSIENT);
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    const unsigned char* name = sqlite3_column_text(stmt, 0);
    if (name) columns.insert(reinterpret_cast<const char*>(name));
  }
  sqlite3_finalize(stmt);
  return columns;
}

}  // namespace korv
