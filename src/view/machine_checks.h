#pragma once
// The program against the machine it is for: tool words the turret cannot
// take, cuts with no tool called, numbers the control reads in least
// increments, a spindle at 0 or past its top speed, constant surface speed
// with no limit or under a thread, a program that never ends. Certain faults
// are warnings, doubts stay notes; each "line N: reason" in plain words.
#include <vector>

#include "machine/machine_profile.h"
#include "view/toolpath.h"

namespace divu::view {

void check_against_machine(ProgramPreview& program, const machine::MachineProfile& machine, bool block_skip_on);

// A program whose last block ends nothing (endless, per program) runs on
// into whatever follows; but the feed stock with centre writes one hardcopy
// of two programs, the first carrying on into the second, which follows at
// once, opens no hardcopy, sets up no tool of its own (no M98 P1) and
// starts by cancelling the offset of the tool before (T0000).
bool carries_on_into(const ProgramPreview& next);
void check_endings(std::vector<ProgramPreview>& programs, const std::vector<bool>& endless);
// The same for one program and the one after it (nothing at the end of the file).
void check_ending(ProgramPreview& program, bool endless, const ProgramPreview* next);

}  // namespace divu::view
