#pragma once
// divu-dnc's command line: `tape` and `check` (and `send`, on the serial
// link, later), each with its options and the input files.
#include <optional>
#include <string>
#include <vector>

namespace divu::dnc {

enum class Action { Tape, Check };

struct DncCommand {
  Action action = Action::Check;
  std::optional<int> program;  // --program N
  std::string out;             // -o OUT (tape only); empty: standard output
  bool last = false;           // --last
  std::vector<int> pick;       // --pick 2,5
  bool strict = false;         // --strict: warnings refuse too
  std::string machine_file;    // --machine FILE
  std::vector<std::string> files;
};

struct ParsedCommandLine {
  std::optional<DncCommand> command;  // nothing: the run is over, with status
  int status = 0;                     // 0 for help, 2 for a wrong command line
  std::string out;                    // the help text
  std::string error;                  // one line, ended by LF
};

ParsedCommandLine parse_dnc_command_line(const std::vector<std::string>& args);

}  // namespace divu::dnc
