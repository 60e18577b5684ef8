#include "view/preview.h"

#include "nc/program_end.h"
#include "nc/program_split.h"
#include "nc/source_lines.h"
#include "view/cycle_time.h"
#include "view/interpreter.h"
#include "view/machine_checks.h"

namespace divu::view {

Preview preview(std::string_view bytes, const PreviewOptions& options) {
  Preview result;
  result.options = options;
  std::vector<bool> endless;  // per program: its last block ends nothing
  std::size_t moves = 0;      // drawn in the file so far
  for (const nc::ProgramLines& lines : nc::split_programs(nc::source_lines(bytes))) {
    MoveLimit limit;
    if (kMaxMovesPerFile - moves < limit.moves) limit = {kMaxMovesPerFile - moves, true};
    ProgramPreview program = interpret(lines, options, limit);
    moves += program.moves.size();
    if (!nc::holds_program(lines)) {
      // Printer codes with no program after them (a printer command, say).
      for (Entry& e : program.skipped) result.outside.push_back(std::move(e));
      continue;
    }
    const nc::SourceLine& first = lines.header.empty() ? lines.body.front() : lines.header.front();
    program.opens_hardcopy = first.setup_codes;
    check_against_machine(program, options.machine, options.block_skip_on);
    program.time = cycle_time(program, options.machine.motion);
    endless.push_back(nc::never_ends(lines));
    result.programs.push_back(std::move(program));
  }
  check_endings(result.programs, endless);
  return result;
}

}  // namespace divu::view
