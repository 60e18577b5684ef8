#include "view/preview.h"

#include "view/interpreter.h"
#include "nc/program_split.h"
#include "nc/source_lines.h"

namespace divu::view {

Preview preview(std::string_view bytes, const PreviewOptions& options) {
  Preview result;
  result.options = options;
  std::size_t moves = 0;  // drawn in the file so far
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
    result.programs.push_back(std::move(program));
  }
  return result;
}

}  // namespace divu::view
