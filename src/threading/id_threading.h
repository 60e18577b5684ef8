#pragma once
// ID threading: a 60-degree internal thread with the two-block G76 cycle in
// absolute mode, the tool starting inside the bore below the minor diameter.
#include "console/session.h"
#include "threading/visit.h"

namespace divu {

// Threading menu choice 2.
void id_threading(Session& s, ThreadingVisit& v);

}  // namespace divu
