#pragma once
#include "console/console.h"

namespace divu {

// The machinability menu and its three tables of surface speeds for
// high-speed-steel tools; its return item leads back to the tables menu.
void machinability_menu(Console& con);

}  // namespace divu
