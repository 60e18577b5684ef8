#pragma once
// A measurement that cannot be 0: the prompt is asked until it is not.
#include "console/console.h"

namespace divu {

enum class BlankLine { Before, None };

inline float ask_nonzero(Console& con, const char* prompt, BlankLine blank) {
  float v = 0;
  do {
    if (blank == BlankLine::Before) con.line();
    v = con.ask_number(prompt);
  } while (v == 0);
  return v;
}

}  // namespace divu
