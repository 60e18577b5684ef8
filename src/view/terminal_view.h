#pragma once
// The preview on the same 80x25 terminal the machinist works at: the drawing
// in Unicode braille (two by four dots a character), or plain ASCII where the
// terminal is not UTF-8, with a title, the Z range and a key below it.
#include <string>

#include "view/toolpath.h"

namespace divu::view {

struct TerminalLook {
  bool utf8 = true;     // braille; otherwise ASCII characters
  bool colour = false;  // ANSI colours for rapid, thread and markers
};

constexpr int kTerminalColumns = 80;
constexpr int kTerminalRows = 25;

// 25 lines of at most 80 columns each (escape sequences aside), each ended
// by a line feed.
std::string terminal_drawing(const ProgramPreview& program, int number, const TerminalLook& look);

}  // namespace divu::view
