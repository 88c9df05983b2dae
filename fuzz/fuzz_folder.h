// A private folder for one fuzz target's files, made at first use and
// removed when the process ends.
#ifndef TABFERRO_FUZZ_FUZZ_FOLDER_H
#define TABFERRO_FUZZ_FUZZ_FOLDER_H

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

class FuzzFolder {
 public:
  FuzzFolder();
  ~FuzzFolder();
  FuzzFolder(const FuzzFolder&) = delete;
  FuzzFolder& operator=(const FuzzFolder&) = delete;

  const std::string& path() const { return path_; }
  // Writes a file below the folder, making its folders.
  void Write(const std::string& relative, const uint8_t* data, size_t size);
  void Write(const std::string& relative, const std::string& data);
  // Writes all but the first byte of data to the file the first byte
  // chooses among files, and removes the others; false for no data.
  bool WriteOneOf(const std::vector<std::string>& files, const uint8_t* data, size_t size);

 private:
  std::string path_;
};

#endif
