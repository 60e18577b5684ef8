#pragma once
// The lathe cycles of the main menu.
#include "console/session.h"

namespace divu {

void canned_drilling(Session& s);              // choice 3
void turning_cycle(Session& s);                // choice 4
void feed_stock(Session& s, bool with_centre); // choices 6 and 5
void centre_drill(Session& s);                 // choice 7
void face_and_turn(Session& s);                // choice 8
void od_groove(Session& s);                    // choice 9
void cutoff(Session& s);                       // choice 10

}  // namespace divu
