#include "fuse_volume.h"

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "temp_dir.h"

extern char** environ;

namespace {

// Exit codes of the child beside 0 (body ran).
const int kNoVolume = 77;

// Runs a program with nothing on its standard files: a FUSE driver that
// goes into the background keeps what it was given open.
bool RunQuietly(const std::vector<std::string>& argv, std::string* out = nullptr) {
  int pipe_fds[2] = {-1, -1};
  if (out && pipe2(pipe_fds, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (out) {
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t child = -1;
  const bool started = posix_spawnp(&child, args[0], &actions, nullptr, args.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  if (out) {
    close(pipe_fds[1]);
    char buffer[256];
    for (ssize_t n; started && (n = read(pipe_fds[0], buffer, sizeof buffer)) > 0;)
      out->append(buffer, static_cast<size_t>(n));
    close(pipe_fds[0]);
  }
  int status = 0;
  return started && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

// In the child: the volume mounted at mount_point, or why not.
std::string Mount(FuseVolume::Kind kind, const std::string& image, const std::string& mount_point) {
  if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return "no mount namespace of its own (not root)";
  MakeDirs(mount_point);
  if (kind == FuseVolume::Kind::kOneMegabyteTmpfs || kind == FuseVolume::Kind::kReadOnlyTmpfs) {
    const unsigned long flags = kind == FuseVolume::Kind::kReadOnlyTmpfs ? MS_RDONLY : 0;
    if (mount("tmpfs", mount_point.c_str(), "tmpfs", flags, "size=1m") != 0)
      return "no tmpfs mount";
    return "";
  }
  if (!RunQuietly({"truncate", "-s", "64M", image})) return "no image file";
  if (kind == FuseVolume::Kind::kFat32) {
    if (!RunQuietly({"mkfs.vfat", "-F", "32", image})) return "no mkfs.vfat (dosfstools)";
    if (!RunQuietly({"fusefat", "-o", "rw+", image, mount_point})) return "fusefat did not mount";
    return "";
  }
  if (!RunQuietly({"mkfs.exfat", image})) return "no mkfs.exfat (exfatprogs)";
  // The FUSE driver wants a block device.
  std::string loop;
  if (!RunQuietly({"losetup", "-f", "--show", image}, &loop)) return "no loop device";
  while (!loop.empty() && loop.back() == '\n') loop.pop_back();
  const bool mounted = RunQuietly({"mount.exfat-fuse", loop, mount_point});
  // Detached now: the kernel frees the device once the driver lets it go.
  RunQuietly({"losetup", "-d", loop});
  return mounted ? "" : "mount.exfat-fuse did not mount";
}

}  // namespace

const char* FuseVolume::Name(Kind kind) {
  switch (kind) {
    case Kind::kFat32:
      return "FAT32 through FUSE";
    case Kind::kExfat:
      return "exFAT through FUSE";
    case Kind::kOneMegabyteTmpfs:
      return "a tmpfs of 1 MiB";
    case Kind::kReadOnlyTmpfs:
      return "a read-only tmpfs";
  }
  return "";
}

std::string FuseVolume::Run(Kind kind, const std::string& work_folder,
                            const std::function<std::string(const std::string&)>& body,
                            std::string* missing) {
  missing->clear();
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) return "no pipe";
  const pid_t child = fork();
  if (child < 0) return "no child process";
  if (child == 0) {
    close(pipe_fds[0]);
    const std::string mount_point = work_folder + "/volume";
    const std::string why = Mount(kind, work_folder + "/volume.img", mount_point);
    const std::string problems = why.empty() ? body(mount_point) : why;
    if (why.empty()) RunQuietly({"umount", mount_point});
    (void)!write(pipe_fds[1], problems.data(), problems.size());
    _exit(why.empty() ? 0 : kNoVolume);
  }
  close(pipe_fds[1]);
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = read(pipe_fds[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<size_t>(n));
  close(pipe_fds[0]);
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return "the child died: " + text;
  if (WEXITSTATUS(status) == kNoVolume) {
    *missing = text;
    return "";
  }
  return text;
}
