#pragma once
#include "console/session.h"

namespace divu {

// Reads COLORON.DAT and, unless it holds "N", COLOR.DAT, and sets the screen
// colours from it. True when the colours were set.
bool apply_colour_setting(Session& s);

}  // namespace divu
