#pragma once
// `GameProcess`: the built game (GameExecutable(), build_paths.h) run as a child process, for the tests that stop or
// kill it from outside. Its stdout and stderr (the log's lines) come through one pipe and are read
// line by line as they come, so a test can act at the moment a line appears.
//
//   GameProcess game({"--headless", "--level", "0", "--bot", "--data-dir", dir});
//   ASSERT_TRUE(game.WaitForLine("Level 0 won"));
//   game.Signal(SIGKILL);
//   int status = game.Wait();
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "support/build_paths.h"

extern char** environ;

namespace tf::test {

class GameProcess {
public:
  /// Starts the game with `args` (after the program's name) and `env` added to this environment.
  explicit GameProcess(std::vector<std::string> args, const std::vector<std::string>& env = {}) {
    const std::string game = GameExecutable().string();
    args.insert(args.begin(), game);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment(env);
    for (char** e = environ; *e; ++e) environment.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    int out[2];
    if (::pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    if (::posix_spawn(&pid_, game.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    out_ = out[0];
  }
  ~GameProcess() {
    if (pid_ > 0 && !waited_) {
      ::kill(pid_, SIGKILL);
      Wait();
    }
    if (out_ >= 0) ::close(out_);
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  /// Everything the game printed so far.
  const std::string& output() const { return output_; }

  /// Reads until a line holding `text` has come (true), the game closed its output or `limit`
  /// passed (false: a safety net for a game that hangs, not a measure).
  bool WaitForLine(const std::string& text, std::chrono::seconds limit = std::chrono::seconds(120)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
      for (size_t eol; (eol = output_.find('\n', scanned_)) != std::string::npos;) {
        const bool found = output_.substr(scanned_, eol - scanned_).find(text) != std::string::npos;
        scanned_ = eol + 1;
        if (found) return true;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !ReadSome(int(left.count()))) return false;
    }
  }
  void Signal(int signal) const { ::kill(pid_, signal); }
  /// Waits for the game to end, reading the rest of its output; the wait status.
  int Wait() {
    while (ReadSome(-1)) {
    }
    int status = 0;
    ::waitpid(pid_, &status, 0);
    waited_ = true;
    return status;
  }

private:
  /// Appends what the pipe holds, waiting up to `ms` (-1: for ever); false at its end or time-out.
  bool ReadSome(int ms) {
    pollfd p{out_, POLLIN, 0};
    if (::poll(&p, 1, ms) <= 0) return false;
    char buffer[4096];
    const ssize_t n = ::read(out_, buffer, sizeof buffer);
    if (n <= 0) return false;
    output_.append(buffer, size_t(n));
    return true;
  }

  pid_t pid_ = -1;
  int out_ = -1;
  bool waited_ = false;
  std::string output_;
  size_t scanned_ = 0;
};

} // namespace tf::test
