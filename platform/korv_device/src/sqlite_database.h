// A device's SQLite database, opened read-only: never written, never
// locked against the device.
#ifndef KORV_DEVICE_SQLITE_DATABASE_H
#define KORV_DEVICE_SQLITE_DATABASE_H

#include <sqlite3.h>
#include <stdint.h>

#include <initializer_list>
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
  // The columns of a table (empty when there is no such table, or when
  // the name is a view: a view could make one read run for hours).
  std::set<std::string> Columns(const std::string& table);
  // Whether each name is a table of the database (not a view).
  bool AreTables(std::initializer_list<const char*> names);
  // The last error, as a sentence for the problem list.
  const std::string& error() const { return error_; }
  void SetError(const std::string& what);

 private:
  // Ends every statement once the whole reading has run 50 million steps
  // of SQLite's machine (seconds): ten times what a library of 100,000
  // songs needs.
  static int CountSteps(void* database);

  sqlite3* db_ = nullptr;
  std::string error_;
  uint64_t steps_ = 0;
};

}  // namespace korv

#endif
