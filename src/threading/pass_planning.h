#pragma once
// Thread pass planning: the speed the threading feed allows, the thread depth,
// the first cut for 4 to 12 passes, and the depth and first-pass digits the
// machinist types for the P and Q words of the G76 block.
//
// The OD member asks the thread count and diameter itself (unless a pipe size
// gave them); the ID member starts at the speed-limit table, after the ID
// cycle has asked them. The pieces are public so that the thread cycles that
// plan their passes differently build on the same table rows and lines.
#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "threading/visit.h"

namespace divu {

inline constexpr float kOdSpeedCap = 5000;
inline constexpr float kIdSpeedCap = 3000;

// Pitch = 1 / thread count, and the speed at which the feed is ipm inches per
// minute (not yet capped).
void pitch_and_speed_limit(ThreadValues& v, float ipm);
void cap_speed_limit(ThreadValues& v, float cap);
// speed x 3.1414 x diameter / 12.
float threading_surface_speed(float rpm, float diameter);

// The speed-limit table from its "R.P.M.  =  S.F.M." line on: the maximum
// line, the feed lines, the asterisks and every row not above the limit.
void speed_limit_table(Console& con, float speed_limit, float diameter,
                       const std::vector<std::string>& feed_lines);

// Clears the screen; the "# PASSES" table for 4 to 12 passes and the total
// depth line.
void passes_table(Console& con, float thread_depth);
void passes_required_line(Console& con, float passes_required);
// "ENTER NUMBER OF PASSES WANTED ", asked again for no passes at all.
float ask_passes_wanted(Console& con);
float first_cut(float thread_depth, float passes_wanted);
enum class FirstCutLine { Od, Long };  // the OD's short arrow, or the 60-column one
void first_cut_line(Console& con, float first_cut, FirstCutLine form);

struct OdPassForm {
  bool ask_thread = true;  // false when a pipe size set the count and the diameter
  float feed_ipm = 120;
  std::vector<std::string> feed_lines{"  (AT 120 INCHES PER MINUTE)"};
  // Runs once the thread diameter is in, before the speed-limit table.
  std::function<void(Console&)> before_table;
};

// The whole OD member, from the thread count to the first-pass digits.
void plan_od_passes(Console& con, ThreadValues& v, const OdPassForm& form = {});
// The ID member, from the speed-limit table to the first-pass digits. The
// caller has set pitch and capped speed limit; a special thread hands its
// minor diameter (0 for a regular thread).
void plan_id_passes(Console& con, ThreadValues& v, float entered_minor_diameter);

}  // namespace divu
