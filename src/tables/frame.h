#pragma once
// Double-line frames of the PC character set, drawn a character at a time by
// cursor position.
#include "console/console.h"

namespace divu {

// Top row and left column of the frame, counted from 1; the bottom row is
// top + height and the right column left + width.
struct Frame {
  int top, left, width, height;
};

void draw_frame(Console& con, const Frame& frame);

}  // namespace divu
