#pragma once
// The whole preview of one input: each program in it, read in turn, checked
// against the machine and timed on it.
#include <string_view>

#include "machine/machine_profile.h"
#include "view/toolpath.h"

namespace divu::view {

Preview preview(std::string_view bytes, const PreviewOptions& options, const machine::MachineProfile& machine = {});

}  // namespace divu::view
