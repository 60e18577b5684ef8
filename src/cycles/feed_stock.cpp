#include "cycles/cycles.h"

namespace divu {

void feed_stock(Session&, bool) {}

}  // namespace divu
