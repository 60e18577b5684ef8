#pragma once
// Reads one program block by block as the control would, keeping its modal
// state, and turns it into moves, markers and report entries. What the
// program leaves to the sub-programs, the macro or the machine is marked,
// never guessed.
#include "nc/program_split.h"
#include "view/toolpath.h"

namespace divu::view {

ProgramPreview interpret(const nc::ProgramLines& program, const PreviewOptions& options);

}  // namespace divu::view
