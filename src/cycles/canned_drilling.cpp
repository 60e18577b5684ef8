#include "cycles/cycles.h"

namespace divu {

void canned_drilling(Session&) {}

}  // namespace divu
