#include "cycles/cycles.h"

namespace divu {

void od_groove(Session&) {}

}  // namespace divu
