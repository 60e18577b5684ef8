#pragma once
// A MACHINE.TOML read into a profile. Every key is optional and keeps its
// default when left out; a key the profile does not know, a value of the
// wrong type or out of range is refused as "FILE: line N: KEY: reason".
#include <string>
#include <string_view>

#include "machine/machine_profile.h"

namespace divu::machine {

// Throws ProfileError. The result's source is file_name.
MachineProfile read_machine_profile(std::string_view text, const std::string& file_name);

}  // namespace divu::machine
