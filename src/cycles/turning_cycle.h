#pragma once
// Choice 4 (not on the menu): roughing passes down to a diameter, a finish pass.
#include "console/session.h"
#include "dialogs/tool.h"

namespace divu {

// A two-character answer writes its turret word doubled ("T1313").
inline constexpr ToolScreen kTurningTool{"TOOL NUMBER (1-8 OR 11-18)", "", kToolConfirmation, "   ", "   ", true};

void turning_cycle(Session& s);  // the standard speed form

}  // namespace divu
