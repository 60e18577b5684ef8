#pragma once
// The centre drill's screens and program, shared by choice 7 and by the feed
// stock with centre, which carries on into them with the drill in the same
// turret station as the stop.
#include "console/session.h"

namespace divu {

enum class CentreAfter { Nothing, FeedStock };

// From the title line on; the caller has cleared the screen where it should.
void centre_drill_screens(Session& s, CentreAfter after);

}  // namespace divu
