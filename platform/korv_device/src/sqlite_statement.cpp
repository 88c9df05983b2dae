#include "sqlite_statement.h"

namespace korv {

SqliteStatement::SqliteStatement(SqliteDatabase& db, const char* sql) : db_(db) {
  if (sqlite3_prepare_v2(db.handle(), sql, -1, &stmt_, nullptr) != SQLITE_OK) {
    db_.SetError("unexpected tables");
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
  }
}

SqliteStatement::~SqliteStatement() {
  if (stmt_) sqlite3_finalize(stmt_);
}

int SqliteStatement::Step() {
  if (!stmt_) return SQLITE_ERROR;
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_INTERRUPT)
    db_.SetError("takes too long to read");
  else if (rc != SQLITE_ROW && rc != SQLITE_DONE)
    db_.SetError("cannot be read");
  return rc;
}

std::string SqliteStatement::Text(int column) const {
  const unsigned char* text = sqlite3_column_text(stmt_, column);
  if (!text) return std::string();
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

}  // namespace korv
