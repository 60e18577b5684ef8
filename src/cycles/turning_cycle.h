#pragma once
// Choice 4 (not on the menu): roughing passes down to a diameter, a finish pass.
#include "console/session.h"
#include "dialogs/tool.h"

namespace divu {

// A two-character answer writes its turret word doubled ("T1313").
inline constexpr ToolScreen kTurningTool{"TOOL NUMBER (1-8 OR 11-18)", "", kToolConfirmation, "   ", "   ", true};

void turning_cycle(Session& s);  // the standard speed form

// The depth to take off each side, and the depth of each of `passes` equal passes.
float total_cut_depth(float stock_od, float finish_dia);
float depth_per_pass(float total_depth, int passes);
// The diameter a pass of `depth` per side leaves of `previous`.
float pass_diameter(float previous, float depth);
// No roughing pass goes below the finish diameter plus the allowance
// (`allowance` already on the diameter).
long double roughing_floor(float finish_dia, float allowance);

}  // namespace divu
