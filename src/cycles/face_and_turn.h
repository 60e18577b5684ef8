#pragma once
// Choice 8: face, then turn up to three diameters with a 45-degree chamfer or a radius.
#include "console/session.h"
#include "dialogs/speed.h"
#include "dialogs/tool.h"

namespace divu {

inline constexpr ToolScreen kFaceAndTurnTool{"TOOL NUMBER (RETURN FOR 3)", "3", nullptr, "", "", false};
// 0 R.P.M. is asked again; a change shows the table again below, uncleared.
inline constexpr SpeedScreen kFaceAndTurnSpeed{true, "RPM FOR TURNING", true, true, true, false};

void face_and_turn(Session& s);

}  // namespace divu
