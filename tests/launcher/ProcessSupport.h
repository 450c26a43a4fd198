// Child processes for the launcher's tests: commands run to the end, programs started with their
// own environment, and waits that give up after a bound instead of hanging the test run.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace kv::launcher::test {

// The environment of this process with some variables replaced ("" removes one).
inline std::vector<std::string> EnvironmentWith(const std::map<std::string, std::string>& changes) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string kv = *e;
    if (!changes.count(kv.substr(0, kv.find('=')))) env.push_back(kv);
  }
  for (const auto& [k, v] : changes) {
    if (!v.empty()) env.push_back(k + "=" + v);
  }
  return env;
}

// Starts a program; stdout goes to outfd when given. -1 when it cannot be started.
inline pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>* env = nullptr,
                   int outfd = -1, int infd = -1, const std::vector<int>& closefds = {}) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  if (env) {
    for (const auto& e : *env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
  }
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  if (outfd >= 0) posix_spawn_file_actions_adddup2(&fa, outfd, 1);
  if (infd >= 0) posix_spawn_file_actions_adddup2(&fa, infd, 0);
  for (int fd : closefds) posix_spawn_file_actions_addclose(&fa, fd);
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), env ? envp.data() : environ);
  posix_spawn_file_actions_destroy(&fa);
  return rc == 0 ? pid : -1;
}

// Waits at most the given seconds; the exit code (128 + signal when killed), or -1000 when the
// process was still running and has been killed.
inline int WaitBounded(pid_t pid, int seconds) {
  for (int i = 0; i < seconds * 50; ++i) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    timespec t{0, 20 * 1000 * 1000};
    nanosleep(&t, nullptr);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1000;
}

// Runs a command to its end (at most a minute), its chatter on stderr dropped; its exit code.
inline int RunCommand(const std::vector<std::string>& args) {
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&fa);
  return pid < 0 ? -1 : WaitBounded(pid, 60);
}

// One line from a pipe within the bound; empty on timeout or end.
inline std::string ReadLineBounded(int fd, int seconds) {
  std::string line;
  char c;
  pollfd p{fd, POLLIN, 0};
  while (poll(&p, 1, seconds * 1000) > 0 && read(fd, &c, 1) == 1 && c != '\n') line += c;
  return line;
}

}  // namespace kv::launcher::test
