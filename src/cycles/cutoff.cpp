#include "cycles/cycles.h"

namespace divu {

void cutoff(Session&) {}

}  // namespace divu
