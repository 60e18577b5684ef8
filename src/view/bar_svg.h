#pragma once
// The bar after the last move, as the last panel of the drawing: the bar as
// it was (what was cut away in one tone), the part left (in another), the
// thread zones, the chuck jaws, the finished diameters labelled and the
// profile listed below.
#include <string>

#include "view/bar_simulation.h"

namespace divu::view {

// Draws the panel from page height `top` and returns its height.
double bar_panel(std::string& out, const BarSimulation& sim, const Preview& preview, double top);

}  // namespace divu::view
