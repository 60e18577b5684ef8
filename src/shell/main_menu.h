#pragma once
#include "console/session.h"

namespace divu {

// The main menu and its dispatch, shown again after every choice. Returns
// only by throwing ProgramEnd (the exit question, the printer-not-ready
// screen) or an Error.
[[noreturn]] void main_menu(Session& s);

// The whole program: the main menu, with every error reported in one place.
// Returns the exit status.
int run_program(Session& s);

}  // namespace divu
