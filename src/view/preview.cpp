#include "view/preview.h"

#include "view/interpreter.h"
#include "view/program_split.h"
#include "view/source_lines.h"

namespace divu::view {

Preview preview(std::string_view bytes, const PreviewOptions& options) {
  Preview result;
  result.options = options;
  for (const ProgramLines& lines : split_programs(source_lines(bytes))) {
    ProgramPreview program = interpret(lines, options);
    if (lines.body.empty()) {
      // Printer codes with no program after them (a printer command, say).
      for (Entry& e : program.skipped) result.outside.push_back(std::move(e));
      continue;
    }
    result.programs.push_back(std::move(program));
  }
  return result;
}

}  // namespace divu::view
