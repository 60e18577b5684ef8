#pragma once
// The bar simulation in the report: the bar, what was not simulated and why,
// and the finished profile line by line.
#include <string>

#include "view/bar_simulation.h"

namespace divu::view {

std::string bar_report(const BarSimulation& sim);

}  // namespace divu::view
