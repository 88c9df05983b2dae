#include "unprivileged_user.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

void DropToUnprivilegedUser() {
  if (geteuid() != 0) return;
  if (setgroups(0, nullptr) != 0 || setgid(kUnprivilegedId) != 0 || setuid(kUnprivilegedId) != 0) {
    _exit(125);
  }
}

void OpenToEveryone(const std::string& path) { chmod(path.c_str(), 0755); }
