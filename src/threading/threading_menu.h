#pragma once
#include "console/session.h"

namespace divu {

// The threading menu; sets the return code to 100 when the machinist leaves it.
void threading_menu(Session& s, float& return_code);

}  // namespace divu
