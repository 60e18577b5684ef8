#pragma once
// A file may hold several hardcopies, one after the other, and a hardcopy may
// hold two programs (feed stock and centre, taper turning and its thread).
// A new program begins where printer setup codes begin and at each opening
// line: the line that carries the program's comment ending in the tool's
// offset-cancel word, such as "N5 (-THD-OD-CUT-T0500)" or "(-GROOVE- T0100)".
#include <string_view>
#include <vector>

#include "view/source_lines.h"

namespace divu::view {

struct ProgramLines {
  std::vector<SourceLine> header;  // before the opening line: not blocks
  std::vector<SourceLine> body;    // the opening line and what follows it
};

bool is_opening_line(std::string_view text);
std::vector<ProgramLines> split_programs(std::vector<SourceLine> lines);

}  // namespace divu::view
