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

// Runs a screen with the error handling of the whole program: a printer fault
// while the printer-not-ready handling is armed shows the printer screen and
// ends with status 3; any other error is reported by its name (status 1).
int run_with_error_report(Session& s, void (*screen)(Session&));

}  // namespace divu
