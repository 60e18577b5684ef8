#pragma once
#include "console/console.h"

namespace divu {

// The thread table menu: forming-tap drill sizes and the class 2A and 3A
// external thread limits. It is left only by its return item, which goes
// straight back to the main menu.
void thread_table_menu(Console& con);

}  // namespace divu
