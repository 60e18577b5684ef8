#pragma once
// The centre drill's screens and program, shared by choice 7 and by the feed
// stock with centre, which carries on into them with the drill in the same
// turret station as the stop.
#include "console/session.h"
#include "dialogs/speed.h"
#include "dialogs/tool.h"

namespace divu {

inline constexpr ToolScreen kCentreDrillTool{"TOOL NUMBER (RETURN FOR 12)", "12", nullptr, "   ", "   ", false};
inline constexpr SpeedScreen kCentreDrillSpeed{true, "RPM FOR CENTER DRILLING", true, false, true, true};

void centre_drill(Session& s);  // choice 7

enum class CentreAfter { Nothing, FeedStock };

// From the title line on; the caller has cleared the screen where it should.
void centre_drill_screens(Session& s, CentreAfter after);

}  // namespace divu
