#include "view/preview.h"

#include "view/cycle_time.h"
#include "view/interpreter.h"
#include "view/machine_checks.h"
#include "view/program_split.h"
#include "view/source_lines.h"

namespace divu::view {

Preview preview(std::string_view bytes, const PreviewOptions& options, const machine::MachineProfile& machine) {
  Preview result;
  result.options = options;
  for (const ProgramLines& lines : split_programs(source_lines(bytes))) {
    ProgramPreview program = interpret(lines, options);
    if (lines.body.empty()) {
      // Printer codes with no program after them (a printer command, say).
      for (Entry& e : program.skipped) result.outside.push_back(std::move(e));
      continue;
    }
    const SourceLine& first = lines.header.empty() ? lines.body.front() : lines.header.front();
    program.opens_hardcopy = first.setup_codes;
    check_against_machine(program, machine, options.block_skip_on);
    program.time = cycle_time(program, machine.motion);
    result.programs.push_back(std::move(program));
  }
  check_endings(result.programs);
  return result;
}

}  // namespace divu::view
