/*
 * Runs a program to its end without input and collects its two output streams separately. One poll
 * loop serves both pipes, so a program that fills one while the other is idle does not block on
 * it. The loop ends when both have closed or the time is up, and the child is then reaped for its
 * status.
 */
#include "support/program_run.h"

#include "support/spawn.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace divu::testing {

ProgramResult run_program(const std::string& binary, const std::vector<std::string>& args, const std::string& folder,
                          const std::map<std::string, std::string>& env, int timeout_s) {
  int out_pipe[2], err_pipe[2];
  open_pipe(out_pipe);
  open_pipe(err_pipe);
  const pid_t pid = start_program(binary, args, folder, env, -1, out_pipe[1], err_pipe[1]);
  ::close(out_pipe[1]);
  ::close(err_pipe[1]);
  ProgramResult result;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_s);
  bool out_open = true, err_open = true;
  while (out_open || err_open) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    // What was read so far is kept; a run killed here ends as 128 + 9 = 137.
    if (left <= 0) {
      ::kill(pid, SIGKILL);
      break;
    }
    // A closed stream goes in as -1, which poll ignores; otherwise its hang-up would wake the loop
    // at once each time.
    pollfd fds[2] = {{out_open ? out_pipe[0] : -1, POLLIN, 0}, {err_open ? err_pipe[0] : -1, POLLIN, 0}};
    if (::poll(fds, 2, static_cast<int>(left)) < 0 && errno != EINTR) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[8192];
      ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n <= 0) {
        (i == 0 ? out_open : err_open) = false;
      } else {
        (i == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(n));
      }
    }
  }
  ::close(out_pipe[0]);
  ::close(err_pipe[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  result.status = exit_status(status);
  return result;
}

}  // namespace divu::testing
