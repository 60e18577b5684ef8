#pragma once
// Text the tests build again and again: answer lines as typed at the
// keyboard, printer lines as divu ends them, lists of lines one after the
// other, and text split back into its lines.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace divu::testing {

using Lines = std::vector<std::string>;

// Each answer followed by its line end, as piped into the program.
inline std::string typed(const std::vector<std::string>& lines) {
  std::string input;
  for (const auto& l : lines) input += l + "\n";
  return input;
}

// Each printer line followed by CR LF, as the printer receives it.
inline std::string printed(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& l : lines) bytes += l + "\r\n";
  return bytes;
}

// The lists one after the other.
inline Lines joined(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The lines of a text, each without its line end (LF, or CR LF for printer
// bytes); a last line without one counts.
inline Lines split_lines(std::string_view text, std::string_view end = "\n") {
  Lines lines;
  std::string_view::size_type start = 0, at;
  while ((at = text.find(end, start)) != std::string_view::npos) {
    lines.emplace_back(text.substr(start, at - start));
    start = at + end.size();
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

}  // namespace divu::testing
