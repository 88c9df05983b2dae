#include "fuzz_folder.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <stdlib.h>

#include <filesystem>

FuzzFolder::FuzzFolder() {
  // Memory, not the disk: a target writes its input on every run.
  const char* base = g_file_test("/dev/shm", G_FILE_TEST_IS_DIR) ? "/dev/shm" : g_get_tmp_dir();
  std::string pattern = std::string(base) + "/tabferro-fuzz-XXXXXX";
  if (!g_mkdtemp(&pattern[0])) abort();
  path_ = pattern;
}

FuzzFolder::~FuzzFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void FuzzFolder::Write(const std::string& relative, const uint8_t* data, size_t size) {
  std::string file = path_ + "/" + relative;
  g_mkdir_with_parents(std::filesystem::path(file).parent_path().c_str(), 0700);
  if (!g_file_set_contents(file.c_str(), reinterpret_cast<const char*>(data),
                           static_cast<gssize>(size), nullptr))
    abort();
}

void FuzzFolder::Write(const std::string& relative, const std::string& data) {
  Write(relative, reinterpret_cast<const uint8_t*>(data.data()), data.size());
}

bool FuzzFolder::WriteOneOf(const std::vector<std::string>& files, const uint8_t* data,
                            size_t size) {
  if (size < 1) return false;
  size_t chosen = data[0] % files.size();
  for (size_t i = 0; i < files.size(); ++i)
    if (i == chosen)
      Write(files[i], data + 1, size - 1);
    else
      g_unlink((path_ + "/" + files[i]).c_str());
  return true;
}
