#pragma once
// Starting a built program for a test: in a folder, with the test's own
// environment and settings on top, its standard streams on the ends given.
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace divu::testing {

// A pipe whose ends no started program inherits, unless it is handed one as
// a standard stream: a program started while another runs holds none of the
// other's ends, so closing one's input still ends it.
void open_pipe(int ends[2]);

// Starts `binary` with `args` in `folder`. `env` entries go on top of the
// test's environment (an empty value removes the variable). Standard input
// is `in`, or closed when in < 0; output and error are `out` and `err`.
pid_t start_program(const std::string& binary, const std::vector<std::string>& args, const std::string& folder,
                    const std::map<std::string, std::string>& env, int in, int out, int err);

// What waitpid reported as an exit status: the status, or 128 + the signal.
int exit_status(int wait_status);

}  // namespace divu::testing
