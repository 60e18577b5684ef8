#include "dnc/program_number.h"

#include <algorithm>

namespace divu::dnc {

std::string o_number(int number) {
  std::string digits = std::to_string(number);
  return "O" + std::string(digits.size() < 4 ? 4 - digits.size() : 0, '0') + digits;
}

std::optional<std::string> program_number_refusal(int number, const machine::ControlSettings& control) {
  if (number >= 9000 && number <= 9999)
    return o_number(number) + " is protected: O9000 to O9999 hold the control's own macros";
  const std::vector<int>& kept = control.protected_programs;
  if (std::find(kept.begin(), kept.end(), number) != kept.end())
    return o_number(number) + " is protected (control.protected): the programs call it";
  if (number < control.program_range.first || number > control.program_range.last)
    return o_number(number) + " is outside control.program_range (" + std::to_string(control.program_range.first) +
           " to " + std::to_string(control.program_range.last) + ")";
  return std::nullopt;
}

}  // namespace divu::dnc
