#pragma once
// Choice 3: peck drilling to depth by the drill's diameter (macro G65 P9135).
#include "console/session.h"
#include "dialogs/speed.h"
#include "dialogs/tool.h"

namespace divu {

inline constexpr ToolScreen kCannedDrillingTool{"TOOL NUMBER (1-8 OR 11-18)", "", kToolConfirmation,
                                               "   ", "   ", false};
// No surface feet shown.
inline constexpr SpeedScreen kCannedDrillingSpeed{true, "SPINDLE SPEED FOR DRILLING", true, false, false, false};

void canned_drilling(Session& s);

}  // namespace divu
