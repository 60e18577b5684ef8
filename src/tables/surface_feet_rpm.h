#pragma once
#include "console/console.h"

namespace divu {

// Surface feet to R.P.M. and back for a diameter of stock or cutter; its
// return item leads back to the tables menu.
void surface_feet_rpm_menu(Console& con);

}  // namespace divu
