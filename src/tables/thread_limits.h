#pragma once
// Reference data of the thread tables: hole sizes for thread-forming taps and
// the limits of size of class 2A and 3A external threads. Diameters are kept
// in ten-thousandths of an inch, the way the charts give them.
#include <span>
#include <string>

namespace divu {

struct ThreadLimitRow {
  int screen;         // range screen 1 to 9
  const char* label;  // size and threads per inch, "1/4-20"
  int major_max, major_min, pitch_max, pitch_min, minor_max;
};

std::span<const ThreadLimitRow> class_2a_limits();
std::span<const ThreadLimitRow> class_3a_limits();

struct FormingTapRow {
  const char* size;
  const char* pitch;  // threads per inch
  int hole_75, hole_65, hole_55;  // percent of thread
};

// Size 0 to 12 on the first screen, 1/4 to 3/4 on the second.
std::span<const FormingTapRow> forming_tap_numbered_sizes();
std::span<const FormingTapRow> forming_tap_fractional_sizes();

// A diameter as the charts print it: ".2489", "1.0000".
std::string chart_decimal(int ten_thousandths);

}  // namespace divu
