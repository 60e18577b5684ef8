#pragma once
// Running the built divu as a process in a temporary working folder that
// holds the four data files, with answers piped in and DIVU_PRINTER pointing
// at a file of the folder.
#include <map>
#include <string>

namespace divu::testing {

struct ProcessResult {
  int status = -1;       // exit status, or 128 + signal
  std::string out;       // standard output (the transcript)
  std::string printer;   // bytes of the printer file ("" when none)
};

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

}  // namespace divu::testing
