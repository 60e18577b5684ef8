#pragma once
// The input as numbered text lines, with the printer's control bytes taken
// out and remembered: a hardcopy file holds the printer codes of the opening
// and of the printer command between its program lines.
#include <string>
#include <string_view>
#include <vector>

namespace divu::view {

struct SourceLine {
  int number = 0;           // 1 for the first line of the file
  std::string text;         // printable text only, as UTF-8 (PC characters converted)
  bool setup_codes = false; // a hardcopy opening begins on this line
  std::vector<std::string> codes;  // names of the control bytes taken out
};

// Lines end at LF (a CR before it is dropped); a form feed ends the page and
// counts as a line end too, so that text after a page end starts a new line.
std::vector<SourceLine> source_lines(std::string_view bytes);

}  // namespace divu::view
