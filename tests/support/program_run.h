#pragma once
// Running one of the built programs (divu-view, divu-dnc) with arguments in a
// folder, standard output and standard error kept apart.
#include <map>
#include <string>
#include <vector>

namespace divu::testing {

struct ProgramResult {
  int status = -1;  // exit status, or 128 + signal
  std::string out;
  std::string err;
};

// env entries are added to the environment (an empty value removes the
// variable). A run longer than timeout_s is killed.
ProgramResult run_program(const std::string& binary, const std::vector<std::string>& args, const std::string& folder,
                          const std::map<std::string, std::string>& env = {}, int timeout_s = 20);

}  // namespace divu::testing
