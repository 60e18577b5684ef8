#pragma once
// Which MACHINE.TOML holds for a run, looked for in this order: the file named
// by --machine, the file named by DIVU_MACHINE, MACHINE.TOML in the current
// folder, MACHINE.TOML beside the first input file. A file named by the
// option or the variable must be there; the other two are taken when they
// are. With none, the defaults hold.
#include <functional>
#include <string>

#include "machine/machine_profile.h"

namespace divu::machine {

struct ProfilePlaces {
  std::string option;       // --machine FILE; empty when not given
  std::string environment;  // DIVU_MACHINE; empty when unset
  std::string first_input;  // the first input file; empty or "-" for standard input
};

inline constexpr const char* kProfileFileName = "MACHINE.TOML";
inline constexpr const char* kProfileVariable = "DIVU_MACHINE";

// Reads a whole file through the platform; throws divu::Error, "File not
// found" for a missing one.
using ProfileReader = std::function<std::string(const std::string& path)>;

// Throws ProfileError for a named file that is missing, a file that cannot be
// read, and a bad profile.
MachineProfile find_machine_profile(const ProfilePlaces& places, const ProfileReader& read);

// The line every report carries: which profile holds, or that the defaults do.
std::string profile_origin(const MachineProfile& profile);

}  // namespace divu::machine
