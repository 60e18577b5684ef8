#include "cycles/od_groove_plunges.h"

#include "numbers/number.h"

namespace divu {

std::optional<GroovePlunges> plan_groove_plunges(float groove_start, float tool_width,
                                                 float groove_width, float finish_stock) {
  GroovePlunges g;
  g.start_z = single(Ext{groove_start} + tool_width);
  g.end_z = single(Ext{groove_width} - tool_width + g.start_z);
  g.first_z = single(Ext{g.start_z} + finish_stock);
  g.last_z = single(Ext{groove_width} - finish_stock - tool_width + g.start_z);
  g.step = single(Ext{0.85f} * tool_width);

  // A groove under twice the tool width is cleared by the first and last plunge.
  if (!(groove_width > Ext{1.9f} * tool_width)) return g;

  // The first plunge between is always made; then one step at a time while the
  // tool has not passed the last plunge.
  constexpr int kMostBetween = kMostGroovePlunges - 2;
  float z = g.first_z;
  for (;;) {
    const float next = single(Ext{z} + g.step);
    if (next > g.last_z) {
      if (g.between.empty()) g.between.push_back(next);
      break;
    }
    // Short of the last plunge: the step has to move the tool on, and the
    // plunges have to stay countable.
    if (next <= z || static_cast<int>(g.between.size()) == kMostBetween) return std::nullopt;
    g.between.push_back(next);
    z = next;
  }
  return g;
}

}  // namespace divu
