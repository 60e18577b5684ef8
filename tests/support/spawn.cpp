/*
 * Makes the pipes and child processes that the test runners share. start_program merges the test's
 * environment with the caller's entries and builds argv and envp, then forks; the child only wires
 * its streams, changes folder and execs.
 */
#include "support/spawn.h"

#include <fcntl.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace divu::testing {

void open_pipe(int ends[2]) {
  // O_CLOEXEC is set as the pipe is made, so a fork in another thread cannot slip in between.
  if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
}

pid_t start_program(const std::string& binary, const std::vector<std::string>& args, const std::string& folder,
                    const std::map<std::string, std::string>& env, int in, int out, int err) {
  // Everything the child needs is made before the fork: between fork and exec
  // a test with threads may only call what is safe there.
  std::map<std::string, std::string> vars;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry(*e);
    const auto eq = entry.find('=');
    if (eq != std::string::npos) vars[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  for (const auto& [name, value] : env) {
    if (value.empty()) {
      vars.erase(name);
    } else {
      vars[name] = value;
    }
  }
  std::vector<std::string> entries;
  for (const auto& [name, value] : vars) entries.push_back(name + "=" + value);
  std::vector<char*> envp;
  // These pointers refer into entries, which must not grow or change from here on.
  for (std::string& e : entries) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> words = {binary};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    if (in >= 0) {
      ::dup2(in, 0);
    } else {
      ::close(0);
    }
    ::dup2(out, 1);
    ::dup2(err, 2);
    // A relative binary path is resolved after this chdir. Failure here or in execve ends as
    // status 127, through _exit so that the test's exit handlers do not run in the child.
    if (::chdir(folder.c_str()) != 0) ::_exit(127);
    ::execve(binary.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  return pid;
}

int exit_status(int wait_status) {
  return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
}

}  // namespace divu::testing
