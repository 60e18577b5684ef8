#pragma once
// The input as numbered text lines, with the printer's control bytes taken
// out and remembered: a hardcopy file holds the printer codes of the opening
// and of the printer command between its program lines.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace divu::nc {

struct SourceLine {
  int number = 0;           // 1 for the first line of the file
  std::string text;         // printable text only, as UTF-8 (PC characters converted)
  bool setup_codes = false; // a hardcopy opening begins on this line
  std::vector<std::string> codes;  // names of the control bytes taken out
  std::string pc_bytes;     // the text as the file holds it, only when it held PC characters
  // Bytes taken out of the line (printer codes, CR): so many before file_text()[at].
  std::vector<std::pair<std::size_t, std::size_t>> taken_out;

  // The printable bytes as the file holds them, in the PC character set.
  std::string_view file_text() const { return pc_bytes.empty() ? std::string_view(text) : std::string_view(pc_bytes); }
  // The column in the file's line (1 for its first byte) of file_text()[at].
  int column(std::size_t at) const;
};

// Lines end at LF (a CR before it is dropped); a form feed ends the page and
// the piece of line before it, so that text after a page end (a hardcopy
// after a screen copy) is read on its own. That text keeps the number of the
// file's line it stands on, and its columns count the bytes before it.
std::vector<SourceLine> source_lines(std::string_view bytes);

}  // namespace divu::nc
