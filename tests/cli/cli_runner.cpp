#include "cli_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "base/app_util.h"

extern char** environ;

namespace {

struct Child {
  pid_t pid = -1;
  int out = -1;  // read end of the standard output
  int err = -1;  // read end of the standard error
};

// out_write: the descriptor the child writes its standard output to.
Child Spawn(const std::vector<std::string>& args, int out_read, int out_write) {
  Child child;
  int err_pipe[2];
  if (pipe2(err_pipe, O_CLOEXEC) != 0) return child;
  std::vector<std::string> argv = {CliRunner::Program()};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> pointers;
  for (std::string& arg : argv) pointers.push_back(&arg[0]);
  pointers.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out_write, 1);
  posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, pointers[0], &actions, nullptr, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(err_pipe[1]);
  close(out_write);
  if (spawned != 0) {
    close(err_pipe[0]);
    close(out_read);
    return child;
  }
  child.pid = pid;
  child.out = out_read;
  child.err = err_pipe[0];
  return child;
}

// Reads both outputs to their ends; calls on_out after each piece of the
// standard output. A terminal's end reads as EIO.
template <typename OnOut>
void Drain(Child& child, std::string& out, std::string& err, OnOut on_out) {
  char buffer[4096];
  while (child.out >= 0 || child.err >= 0) {
    pollfd fds[2] = {{child.out, POLLIN, 0}, {child.err, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) continue;
    for (int i = 0; i < 2; ++i) {
      int& fd = i == 0 ? child.out : child.err;
      if (fd < 0 || fds[i].revents == 0) continue;
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n > 0) {
        (i == 0 ? out : err).append(buffer, static_cast<size_t>(n));
        if (i == 0) on_out(out);
      } else if (n == 0 || errno != EINTR) {
        close(fd);
        fd = -1;
      }
    }
  }
}

int Wait(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

}  // namespace

std::string CliRunner::Program() {
  return AppUtil::getInstallDirectory().utf8_string() + "/bin/tabferro-cli";
}

CliResult CliRunner::Run(const std::vector<std::string>& args) {
  return RunAndSignal(args, std::string(), 0);
}

CliResult CliRunner::RunAndSignal(const std::vector<std::string>& args, const std::string& marker,
                                  int signal_number) {
  CliResult result;
  int out_pipe[2];
  if (pipe2(out_pipe, O_CLOEXEC) != 0) return result;
  Child child = Spawn(args, out_pipe[0], out_pipe[1]);
  if (child.pid < 0) return result;
  bool sent = false;
  Drain(child, result.out, result.err, [&](const std::string& out) {
    if (signal_number != 0 && !sent && out.find(marker) != std::string::npos) {
      kill(child.pid, signal_number);
      sent = true;
    }
  });
  result.status = Wait(child.pid);
  return result;
}

CliResult CliRunner::RunOnTerminal(const std::vector<std::string>& args, int columns) {
  CliResult result;
  int master = -1;
  int slave = -1;
  winsize size = {};
  size.ws_row = 24;
  size.ws_col = static_cast<unsigned short>(columns);
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) return result;
  fcntl(master, F_SETFD, FD_CLOEXEC);
  fcntl(slave, F_SETFD, FD_CLOEXEC);
  Child child = Spawn(args, master, slave);
  if (child.pid < 0) return result;
  Drain(child, result.out, result.err, [](const std::string&) {});
  result.status = Wait(child.pid);
  return result;
}
