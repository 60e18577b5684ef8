#pragma once
// Taper pipe turning: faces the blank and turns the 3/4-inch-per-foot taper
// with its start chamfer for one of the standard pipe sizes, then goes on
// to cut the G76 pipe thread of the same size.
#include "console/session.h"
#include "dialogs/speed.h"
#include "threading/visit.h"

namespace divu {

// The standard form, but the table goes below the screen, never cleared.
inline constexpr SpeedScreen kTaperPipeSpeed{false, "ENTER SPINDLE SPEED ", true, false, true, false};

// Reached from the pipe thread cycle's turning question.
void taper_pipe_turning(Session& s, ThreadingVisit& v);

}  // namespace divu
