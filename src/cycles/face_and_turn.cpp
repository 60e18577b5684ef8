#include "cycles/cycles.h"

namespace divu {

void face_and_turn(Session&) {}

}  // namespace divu
