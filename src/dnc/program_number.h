#pragma once
// Whether the control may take a program under this O number.
#include <optional>
#include <string>

#include "machine/machine_profile.h"

namespace divu::dnc {

// The program as the control names it: "O" and four digits ("O0123").
std::string o_number(int number);

// Nothing when it may; else why not.
std::optional<std::string> program_number_refusal(int number, const machine::ControlSettings& control);

}  // namespace divu::dnc
