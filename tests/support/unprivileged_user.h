// Permission cases (a folder that cannot be written, a file that cannot be
// read) prove nothing as root, which reads and writes everything, and the
// project's machines run the tests as root. Such a case runs in a child
// process (a death test) that first calls DropToUnprivilegedUser.
#ifndef TABFERRO_TESTS_UNPRIVILEGED_USER_H
#define TABFERRO_TESTS_UNPRIVILEGED_USER_H

#include <string>

// The id the child takes ("nobody" on Debian).
constexpr int kUnprivilegedId = 65534;

// As root: becomes kUnprivilegedId (user, group, no supplementary groups),
// or ends the process with status 125 when it cannot. Otherwise nothing.
// Files the child needs must be reachable by that id (see OpenToEveryone).
void DropToUnprivilegedUser();

// Lets every user pass through and read path (mode 0755), as temporary
// folders are made for their owner only.
void OpenToEveryone(const std::string& path);

#endif
