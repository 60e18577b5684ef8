#include "nc/program_split.h"

namespace divu::nc {

namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool is_opening_line(std::string_view text) {
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  std::size_t i = 0;
  while (i < text.size() && blank(text[i])) ++i;
  // An optional sequence word (N and the tool answer) or a bare O.
  if (i < text.size() && (text[i] == 'N' || text[i] == 'O')) {
    ++i;
    while (i < text.size() && text[i] != '(' && !blank(text[i])) ++i;
    while (i < text.size() && blank(text[i])) ++i;
  }
  if (i >= text.size() || text[i] != '(') return false;
  // The comment closes with the offset-cancel word: T, the tool, then "00)".
  if (text.size() - i < 5 || text.substr(text.size() - 3) != "00)") return false;
  std::size_t t = text.find_last_of("T( ", text.size() - 4);
  if (t == std::string_view::npos || t <= i || text[t] != 'T') return false;
  return text.find(')', i) == text.size() - 1;
}

std::vector<ProgramLines> split_programs(std::vector<SourceLine> lines) {
  std::vector<ProgramLines> programs;
  bool opened = false;  // the current program has had its opening line
  for (SourceLine& line : lines) {
    bool opening = is_opening_line(line.text);
    if (programs.empty() || line.setup_codes || (opening && opened)) {
      programs.emplace_back();
      opened = false;
    }
    ProgramLines& program = programs.back();
    if (opening && !opened) {
      opened = true;
      program.body.push_back(std::move(line));
    } else if (opened) {
      program.body.push_back(std::move(line));
    } else {
      program.header.push_back(std::move(line));
    }
  }
  // A program that never opened: its lines are blocks all the same (a piece
  // of a program piped in), unless they hold nothing but printer codes.
  for (ProgramLines& program : programs) {
    if (program.body.empty()) {
      std::vector<SourceLine> header;
      for (SourceLine& line : program.header) {
        if (line.text.find_first_not_of(" \t") == std::string::npos)
          header.push_back(std::move(line));
        else
          program.body.push_back(std::move(line));
      }
      program.header = std::move(header);
    }
  }
  return programs;
}

bool holds_program(const ProgramLines& program) { return !program.body.empty(); }

std::vector<ProgramLines> numbered_programs(std::string_view bytes) {
  std::vector<ProgramLines> programs;
  for (ProgramLines& program : split_programs(source_lines(bytes)))
    if (holds_program(program)) programs.push_back(std::move(program));
  return programs;
}

}  // namespace divu::nc
