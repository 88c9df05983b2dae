// One prepared statement on a device's database, finalized at the end of
// its scope.
#ifndef KORV_DEVICE_SQLITE_STATEMENT_H
#define KORV_DEVICE_SQLITE_STATEMENT_H

#include <sqlite3.h>
#include <stdint.h>

#include <string>

#include "sqlite_database.h"

namespace korv {

class SqliteStatement {
 public:
  SqliteStatement(SqliteDatabase& db, const char* sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  bool ok() const { return stmt_ != nullptr; }
  // SQLITE_ROW, SQLITE_DONE or an error (recorded in the database's error).
  int Step();
  std::string Text(int column) const;
  int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
  double Real(int column) const { return sqlite3_column_double(stmt_, column); }
  bool IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

 private:
  SqliteDatabase& db_;
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace korv

#endif
