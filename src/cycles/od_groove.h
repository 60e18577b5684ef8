#pragma once
// Choice 9: an O.D. groove roughed in plunges, finished round both edges.
#include "console/session.h"
#include "dialogs/speed.h"
#include "dialogs/tool.h"

namespace divu {

inline constexpr ToolScreen kOdGrooveTool{"TOOL NUMBER (1-8 OR 11-16)", "", kToolConfirmation, " ", "  ", false};
// "ENTER SPINDLE SPEED" without its space, no empty line, no surface feet.
inline constexpr SpeedScreen kOdGrooveSpeed{true, "ENTER SPINDLE SPEED", false, false, false, false};

void od_groove(Session& s);

}  // namespace divu
