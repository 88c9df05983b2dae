// A device's SQLite database, opened read-only: never written, never
// locked against the device.
#ifndef KORV_DEVICE_SQLITE_DATABASE_H
#define KORV_DEVICE_SQLITE_DATABASE_H

#include <sqlite3.h>

#include <set>
#include <string>

namespace korv {

class SqliteDatabase {
 public:
  SqliteDatabase() {}
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  enum Mode {
    // The device's own file, which cannot change while it is read: SQLite
    // takes no locks and needs no -shm file (right for a file without a
    // -wal or -journal beside it, on a mount that may be read-only).
    kImmutable,
    // A private copy with its -wal, -shm or -journal: SQLite may finish
    // or roll back what a writer left, in the copy only.
    kPrivateCopy,
  };
  // Opens the file and checks that it is a database at all.
  bool Open(const std::string& file, Mode mode);
  sqlite3* handle() const { return db_; }
  // The columns of a table (empty when there is no such table).
  std::set<std::string> Columns(const std::string& table);
  // The last error, as a sentence for the problem list.
  const std::string& error() const { return error_; }
  void SetError(const std::string& what);

 private:
  sqlite3* db_ = nullptr;
  std::string error_;
};

}  // namespace korv

#endif
