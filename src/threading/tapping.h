#pragma once
// Tapping and die-head threading on the spindle centre line: G32 in at 95 %
// of the pitch, spindle reverse, G32 out at 110 %.
#include "console/session.h"
#include "threading/visit.h"

namespace divu {

// Threading menu choice 3.
void tapping(Session& s, ThreadingVisit& v);

}  // namespace divu
