#pragma once
// The preview as an SVG drawing for a browser: one panel per program, Z
// across with the face (Z0) at the right, the radius upward, rapid moves
// dashed, feed moves solid, thread passes in their own colour, block-deleted
// blocks lighter, markers for dwells, calls and unknown blocks, a scale in
// inches, and every element titled with its source line for hovering.
#include <string>

#include "view/bar_simulation.h"
#include "view/toolpath.h"

namespace divu::view {

// With a bar simulation, a last panel shows the bar after the last move.
std::string svg_drawing(const Preview& preview, const std::string& source_name, const BarSimulation* bar = nullptr);

// The bar panel alone, as a page of its own.
std::string bar_drawing(const Preview& preview, const BarSimulation& bar, const std::string& source_name);

}  // namespace divu::view
