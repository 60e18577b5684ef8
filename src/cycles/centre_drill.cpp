#include "cycles/cycles.h"

namespace divu {

void centre_drill(Session&) {}

}  // namespace divu
