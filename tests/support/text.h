#pragma once
// Text the tests build again and again: answer lines as typed at the
// keyboard, and printer lines as divu ends them.
#include <string>
#include <vector>

namespace divu::testing {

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

}  // namespace divu::testing
