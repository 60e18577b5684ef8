#pragma once
// OD pipe threads: a 3/4-inch-per-foot taper pipe thread cut with straight
// plunge infeed by the control's older canned-thread words (G28, /G29, G33),
// listed on the screen and, on request, on the printer. Before the cutting
// values it offers the program that turns and faces the taper first.
#include <string>

#include "console/session.h"
#include "threading/visit.h"

namespace divu {

// Threading menu choice 6.
void pipe_thread(Session& s, ThreadingVisit& v);

// What the size, the length and the threads per inch give, each value
// stored in turn.
struct PipeThreadGeometry {
  float radius = 0;
  float pitch = 0;
  float lead_rise = 0;         // change of radius over one pitch
  float thread_depth = 0;
  float small_end_diameter = 0;
  float taper_allowance = 0;   // D word of the /G29 block
  float start_clearance = 0;   // Z in front of the face
  float start_root_radius = 0; // D word of the G28 block
  float small_end_radius = 0;
  float start_radius = 0;      // X the tool waits at
  float speed_limit = 0;       // 50 inches per minute of feed, at most 3000
  float passes_required = 0;
};
PipeThreadGeometry pipe_thread_geometry(float thread_od, float thread_length, float tpi);

// The turret word of the pipe programs: "T0505" for tool 5, "T1313" for 13,
// and for an answer naming no station "(POSITION TO START)".
std::string pipe_tool_word(const std::string& tool);

}  // namespace divu
