// A fresh folder under /tmp, removed with everything in it at the end.
#ifndef TABFERRO_TESTS_TEMP_DIR_H
#define TABFERRO_TESTS_TEMP_DIR_H

#include <string>
#include <vector>

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // Removes every TempDir that still exists, for a program that ends with
  // _exit and so runs no destructor.
  static void RemoveAll();

  const std::string& path() const { return path_; }
  // path() + "/" + name
  std::string Sub(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Small file helpers for tests.
void WriteFile(const std::string& path, const std::string& contents);
std::string ReadFile(const std::string& path);
bool PathExists(const std::string& path);
void MakeDirs(const std::string& path);
void RemoveTree(const std::string& path);
// Every path below a folder, relative to it, folders ending in "/", sorted.
std::vector<std::string> ListTree(const std::string& path);
// Names in a folder, sorted; empty when it is missing.
std::string ListFolder(const std::string& path);

#endif
