#pragma once
// Taper pipe turning: faces the blank and turns the 3/4-inch-per-foot taper
// with its start chamfer for one of the standard pipe sizes, then goes on
// to cut the G76 pipe thread of the same size.
#include "console/session.h"
#include "threading/visit.h"

namespace divu {

// Reached from the pipe thread cycle's turning question.
void taper_pipe_turning(Session& s, ThreadingVisit& v);

}  // namespace divu
