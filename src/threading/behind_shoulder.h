#pragma once
// Threads behind a shoulder: the tool cannot come in from the face, so every
// pass starts past the end of the part and the G76 cycle runs back towards
// the shoulder. Right hand runs the spindle in reverse with the tool upside
// down; left hand runs it forward with the tool the right way up.
#include "console/session.h"
#include "threading/visit.h"

namespace divu {

enum class Hand { Right, Left };

void behind_shoulder_thread(Session& s, ThreadingVisit& v, Hand hand);

// The threading menu's choices 4 and 5.
void behind_shoulder_right(Session& s, ThreadingVisit& v);
void behind_shoulder_left(Session& s, ThreadingVisit& v);

}  // namespace divu
