#pragma once
// Spindle speed and surface feet: the surface-speed rule, the speed table,
// the spindle-speed dialog in each cycle's form, and the CSS offer.
#include <cstdint>
#include <string>

#include "console/console.h"

namespace divu {

// round(3.1416 x rpm x diameter / 12), half to even, 16-bit. A surface speed
// beyond the 16-bit range is "Overflow"; the dialogs use surface_speed().
std::int16_t surface_feet(float rpm, float diameter);

// The same rule with the 16-bit limit told apart: beyond it, fits is false
// and text shows "%" and the true whole value (or "%" alone past the single
// range), so that no wrong number is ever shown.
struct SurfaceSpeed {
  bool fits = true;
  std::int16_t feet = 0;   // 0 when it does not fit
  std::string text;        // as an output item: " 393 ", "% 39270 "
};
SurfaceSpeed surface_speed(float rpm, float diameter);
// The 13-row table for the diameter (the caller has cleared the screen).
void speed_table(Console& con, float diameter);

// How a cycle asks for its spindle speed; a cycle that asks otherwise than
// the standard form declares its own beside its screens.
struct SpeedScreen {
  bool clear_first;         // the screen is cleared before the first table
  const char* prompt;
  bool empty_line_before;   // an empty line between the table and the prompt
  bool reask_on_zero;       // 0 R.P.M. asks again
  bool shows_surface_feet;  // surface feet shown and "WANT TO CHANGE" asked
  bool change_clears;       // a change clears the screen before the table again
};
// Cutoff and turning cycle: surface feet shown, a change starts a clear screen.
inline constexpr SpeedScreen kStandardSpeed{true, "ENTER SPINDLE SPEED ", true, false, true, true};

struct SpindleSpeed {
  float rpm = 0;
  std::int16_t surface_feet = 0;
};
// Forms that show no surface feet leave surface_feet at 0. A speed whose
// surface feet pass the 16-bit range is shown with the "%" mark and asked again.
SpindleSpeed spindle_speed_dialog(Console& con, float diameter, const SpeedScreen& screen);

struct Css {
  std::string answer;  // "Y" when chosen, else as typed
  float max_rpm = 0;   // 5000 for an empty or zero answer
  bool on() const { return answer == "Y"; }
};
// "WANT TO PROGRAM (CONSTANT SURFACE SPEED) AT" with its CSS dialog.
Css css_offer(Console& con, std::int16_t surface_feet);

}  // namespace divu
