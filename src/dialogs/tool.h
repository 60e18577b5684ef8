#pragma once
// The turret tool: the tool dialog of each cycle and the words made from the
// answer (sequence word, offset-cancel word, turret index line).
#include <optional>
#include <string>

#include "console/console.h"

namespace divu {

enum class ToolCycle {
  CannedDrilling,
  Turning,
  Cutoff,
  FeedStock,
  CentreDrill,
  FaceAndTurn,
  OdGroove,
  Threading,        // thread cycles, standard form: "TOOL NUMBER (1-8 OR 11-18)"
  ThreadingSecond,  // thread cycles, second form: "TOOL NUMBER (1-8 OR 11-16)"
};

std::string tool_dialog(Console& con, ToolCycle cycle);
std::string sequence_word(const std::string& tool);        // "N" + tool
std::string offset_cancel_word(const std::string& tool);   // "T0100)", "T1300)"
// The prefix and the turret word, or nothing for an answer of other than one
// or two characters.
std::optional<std::string> turret_index_line(ToolCycle cycle, const std::string& tool);

}  // namespace divu
