#pragma once
// Where the roughing plunges of an OD groove fall along Z, and whether the
// sequence of plunges comes to an end at all.
#include <optional>
#include <vector>

namespace divu {

// No real groove needs anywhere near this many roughing plunges; beyond it the
// answers are taken as a slip of the keyboard and asked again.
inline constexpr int kMostGroovePlunges = 5000;

struct GroovePlunges {
  float start_z = 0;      // groove start + tool width: the tool's edge at the start wall
  float end_z = 0;        // groove start + groove width
  float first_z = 0;      // first plunge, finish stock off the start wall
  float last_z = 0;       // last roughing plunge, finish stock off the far wall
  float step = 0;         // 85 % of the tool width
  std::vector<float> between;  // the plunges between the first and the last
};

// The plunges for a tool width above 0. Nothing when they would not end: a step
// too small to move Z at that distance from the face, or more plunges in all
// than kMostGroovePlunges.
std::optional<GroovePlunges> plan_groove_plunges(float groove_start, float tool_width,
                                                 float groove_width, float finish_stock);

}  // namespace divu
