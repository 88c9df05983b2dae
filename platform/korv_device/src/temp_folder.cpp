#include "temp_folder.h"

#include <fcntl.h>
#include <ftw.h>
#include <glib.h>
#include <stdio.h>

namespace korv {

namespace {

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
  remove(path);
  return 0;
}

}  // namespace

TempFolder::~TempFolder() {
  if (!path_.empty()) RemoveTree(path_);
}

bool TempFolder::Create() {
  gchar* dir = g_dir_make_tmp("korv-device-XXXXXX", nullptr);
  if (!dir) return false;
  path_ = dir;
  g_free(dir);
  return true;
}

void TempFolder::RemoveTree(const std::string& path) {
  nftw(path.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

}  // namespace korv
