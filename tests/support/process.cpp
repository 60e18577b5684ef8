/*
 * Runs divu as a child process in a temporary folder and gathers what it writes, in two ways.
 * WorkFolder::run feeds all the answers and drains the output in one poll loop until the output
 * ends or the time is up. LiveSession leaves a reader thread appending to a mutex-guarded Screen
 * while the test types, waits for text and sends signals. Both put standard output and error on
 * one pipe.
 */
#include "support/process.h"

#include "support/spawn.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace divu::testing {

std::set<std::string> names_in(const std::string& folder) {
  std::set<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return names;
  while (dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.insert(name);
  }
  ::closedir(dir);
  return names;
}

namespace fs = std::filesystem;

namespace {

// DIVU_PRINTER at the folder's PRINTER.OUT unless the test sets it.
std::map<std::string, std::string> settings_for(const std::string& folder, const std::map<std::string, std::string>& env) {
  std::map<std::string, std::string> settings = env;
  // try_emplace keeps an entry the test gave, even an empty one, which start_program then takes as
  // removing the variable.
  settings.try_emplace("DIVU_PRINTER", (fs::path(folder) / "PRINTER.OUT").string());
  return settings;
}

}  // namespace

WorkFolder::WorkFolder() {
  std::string pattern = (fs::temp_directory_path() / "divu-test-XXXXXX").string();
  // mkdtemp fills in the X's inside pattern itself, so path_ is taken only afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  write("COLORON.DAT", "Y\r\n");
  write("COLOR.DAT", "14,1,0\r\n");
  write("JOB#.DAT", " 1 \r\n");
  write("P2FILE.DAT", "1\r\n");
}

WorkFolder::~WorkFolder() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::string WorkFolder::file(const std::string& name) const {
  std::ifstream in(fs::path(path_) / name, std::ios::binary);
  if (!in) return "";
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void WorkFolder::write(const std::string& name, const std::string& content) const {
  std::ofstream out(fs::path(path_) / name, std::ios::binary | std::ios::trunc);
  out << content;
}

void WorkFolder::remove(const std::string& name) const {
  std::error_code ignored;
  fs::remove(fs::path(path_) / name, ignored);
}

// Writing all the input first could deadlock, with divu stopped on a full output pipe and the test
// on a full input pipe. Hence the non-blocking input end and one poll over both.
ProcessResult WorkFolder::run(const std::string& input, const std::map<std::string, std::string>& env,
                              int timeout_s) const {
  int in_pipe[2], out_pipe[2];
  open_pipe(in_pipe);
  open_pipe(out_pipe);
  // The child's ends are closed here right after the start: with out_pipe[1] still open in the
  // test, read would never report the end of the output.
  const pid_t pid = start_program(DIVU_BINARY, {}, path_, settings_for(path_, env), in_pipe[0], out_pipe[1], out_pipe[1]);
  ::close(in_pipe[0]);
  ::close(out_pipe[1]);
  // This holds for the whole test process: a write to a program that has ended then fails with
  // EPIPE instead of killing the test.
  std::signal(SIGPIPE, SIG_IGN);
  ::fcntl(in_pipe[1], F_SETFL, O_NONBLOCK);

  ProcessResult result;
  std::size_t written = 0;
  bool in_open = true;
  if (input.empty()) {
    ::close(in_pipe[1]);
    in_open = false;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_s);
  bool out_open = true;
  while (out_open) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) {
      ::kill(pid, SIGKILL);
      break;
    }
    // poll skips a negative descriptor, so the input slot drops out once it is closed.
    pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {in_open ? in_pipe[1] : -1, POLLOUT, 0}};
    if (::poll(fds, 2, static_cast<int>(left)) < 0 && errno != EINTR) break;
    // Any event counts, since a hang-up may come without POLLIN and the read must still run to see
    // the end.
    if (fds[0].revents != 0) {
      char buffer[8192];
      ssize_t n = ::read(out_pipe[0], buffer, sizeof buffer);
      if (n <= 0) {
        out_open = false;
      } else {
        result.out.append(buffer, static_cast<std::size_t>(n));
      }
    }
    if (in_open && fds[1].revents != 0) {
      ssize_t n = ::write(in_pipe[1], input.data() + written, input.size() - written);
      if (n > 0) written += static_cast<std::size_t>(n);
      // A full pipe (EAGAIN) is tried again; any other error counts the rest as written, so that
      // the end is closed below.
      if (n < 0 && errno != EAGAIN) written = input.size();
      if (written == input.size()) {
        ::close(in_pipe[1]);
        in_open = false;
      }
    }
  }
  if (in_open) ::close(in_pipe[1]);
  ::close(out_pipe[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  result.status = exit_status(status);
  // This is the folder's PRINTER.OUT whatever env says, so output sent elsewhere is not in the
  // result.
  result.printer = file("PRINTER.OUT");
  return result;
}

LiveSession::LiveSession(const WorkFolder& folder, const std::map<std::string, std::string>& env)
    : screen_(std::make_shared<Screen>()) {
  int in_pipe[2], out_pipe[2];
  open_pipe(in_pipe);
  open_pipe(out_pipe);
  pid_ = start_program(DIVU_BINARY, {}, folder.path(), settings_for(folder.path(), env), in_pipe[0], out_pipe[1],
                       out_pipe[1]);
  ::close(in_pipe[0]);
  ::close(out_pipe[1]);
  input_ = in_pipe[1];
  std::signal(SIGPIPE, SIG_IGN);
  // The screen is read as it comes, so the program never waits on a full pipe.
  reader_ = std::thread([screen = screen_, fd = out_pipe[0]] {
    char buffer[8192];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      std::lock_guard<std::mutex> hold(screen->mutex);
      screen->text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
  });
}

LiveSession::~LiveSession() {
  // The kill comes before the join because the reader stops only when the write end of the output
  // pipe closes.
  close_input();
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  if (reader_.joinable()) reader_.join();
}

void LiveSession::type(const std::string& text) {
  std::size_t done = 0;
  while (input_ >= 0 && done < text.size()) {
    const ssize_t n = ::write(input_, text.data() + done, text.size() - done);
    if (n <= 0) {
      if (n < 0 && errno == EINTR) continue;
      return;  // the program has gone
    }
    done += static_cast<std::size_t>(n);
  }
}

void LiveSession::close_input() {
  if (input_ >= 0) ::close(input_);
  input_ = -1;
}

std::string LiveSession::screen() const {
  std::lock_guard<std::mutex> hold(screen_->mutex);
  return screen_->text;
}

// Searches the whole text since the start, so a prompt shown earlier matches at once.
bool LiveSession::wait_for(const std::string& text, int timeout_ms) const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (screen().find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

void LiveSession::signal(int sig) const {
  // After wait pid_ is -1, and kill(-1) would reach every process the user may signal.
  if (pid_ > 0) ::kill(pid_, sig);
}

int LiveSession::wait(int timeout_ms) {
  close_input();
  if (pid_ <= 0) return status_;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  int status = 0;
  while (::waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The child is reaped and its number may be reused; the destructor and signal go by this -1, and
  // a second wait returns status_.
  pid_ = -1;
  status_ = exit_status(status);
  return status_;
}

}  // namespace divu::testing
