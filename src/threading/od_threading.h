#pragma once
// OD canned threading: a straight or taper pipe thread cut with the two-block
// G76 cycle in absolute mode, written to the printer.
#include "console/session.h"
#include "threading/visit.h"

namespace divu {

// Threading menu choice 1: title, job number and tool, then the thread.
void od_threading(Session& s, ThreadingVisit& v);

// The thread from the sequence word on, with the tool answer already in the
// visit. The taper pipe turning carries on here with the pipe mark set, which
// takes the cycle straight to the pipe size menu.
void od_threading_continuation(Session& s, ThreadingVisit& v);

}  // namespace divu
