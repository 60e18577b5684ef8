#pragma once
// Choice 9: an O.D. groove roughed in plunges, finished round both edges.
#include "console/session.h"
#include "cycles/od_groove_plunges.h"
#include "dialogs/speed.h"
#include "dialogs/tool.h"

namespace divu {

inline constexpr ToolScreen kOdGrooveTool{"TOOL NUMBER (1-8 OR 11-16)", "", kToolConfirmation, " ", "  ", false};
// "ENTER SPINDLE SPEED" without its space, no empty line, no surface feet.
inline constexpr SpeedScreen kOdGrooveSpeed{true, "ENTER SPINDLE SPEED", false, false, false, false};

void od_groove(Session& s);

// The radius that rolls the tool onto the groove's outside edge.
inline constexpr float kGrooveEdgeRadius = 0.05f;

// Where the moves between and after the plunges go. `major_dia` is the
// groove's major diameter as the cycle keeps it (.001 over the answer),
// `corner_radius` the groove's corner radius and the tool's together.
struct GroovePath {
  float rough_x;            // the minor diameter plus the finish stock
  float clear_x;            // .010 over the major diameter
  float approach_x;         // .100 over that
  float retract_x;          // .050 over the major diameter
  float rapid_per_rev;      // the rapid feed per revolution at the speed
  float start_side_z;       // before the start edge's rounding
  float start_side_feed_z;  // .010 back from it, at the finish feed
  float start_corner_z;     // the start wall's corner radius begins
  float corner_x;           // both corner radii off the major diameter
  float end_corner_z;       // the far wall's corner radius ends
  float end_side_z;         // the far edge rounded off
};
GroovePath groove_path(const GroovePlunges& z, float major_dia, float minor_dia, float finish_stock,
                       float corner_radius, float rapid_feed, float rpm);

}  // namespace divu
