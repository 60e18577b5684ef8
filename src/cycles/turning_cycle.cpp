#include "cycles/cycles.h"

namespace divu {

void turning_cycle(Session&) {}

}  // namespace divu
