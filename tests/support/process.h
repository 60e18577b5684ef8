#pragma once
// Running the built divu as a process in a temporary working folder that
// holds the four data files, with answers piped in and DIVU_PRINTER pointing
// at a file of the folder.
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace divu::testing {

struct ProcessResult {
  int status = -1;       // exit status, or 128 + signal
  std::string out;       // standard output (the transcript)
  std::string printer;   // bytes of the printer file ("" when none)
};

// The names in a folder, "." and ".." left out; none when it cannot be read.
std::set<std::string> names_in(const std::string& folder);

class WorkFolder {
 public:
  // COLORON.DAT "Y", COLOR.DAT "14,1,0", JOB#.DAT " 1 ", P2FILE.DAT "1" (CR LF lines).
  WorkFolder();
  ~WorkFolder();
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const;  // "" when missing
  void write(const std::string& name, const std::string& content) const;
  void remove(const std::string& name) const;
  // Runs divu with the answers on standard input. DIVU_PRINTER is
  // <folder>/PRINTER.OUT unless env sets it; env entries with an empty value
  // are removed from the environment. A run longer than timeout_s is killed.
  ProcessResult run(const std::string& input, const std::map<std::string, std::string>& env = {},
                    int timeout_s = 20) const;

 private:
  std::string path_;
};

// divu running in a work folder while the test types its answers bit by bit,
// for what happens between them: a second session, a kill, a signal. The
// screen (standard output and error) is gathered as it comes. Killed when the
// test lets go of it.
class LiveSession {
 public:
  explicit LiveSession(const WorkFolder& folder, const std::map<std::string, std::string>& env = {});
  ~LiveSession();
  LiveSession(const LiveSession&) = delete;
  LiveSession& operator=(const LiveSession&) = delete;

  void type(const std::string& text);
  void close_input();
  // Whether the screen showed the text within the time.
  bool wait_for(const std::string& text, int timeout_ms = 10000) const;
  std::string screen() const;
  void signal(int sig) const;
  // Closes the input and waits for the end: the exit status, or 128 + signal
  // (killed when it takes longer than the time).
  int wait(int timeout_ms = 20000);
  int pid() const { return pid_; }

 private:
  int pid_ = -1;
  int input_ = -1;
  int status_ = -1;
  struct Screen {
    std::mutex mutex;
    std::string text;
  };
  std::shared_ptr<Screen> screen_;
  std::thread reader_;
};

}  // namespace divu::testing
