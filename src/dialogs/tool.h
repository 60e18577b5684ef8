#pragma once
// The turret tool: the tool dialog in the form a cycle declares, and the
// words made from the answer (sequence word, offset-cancel word, turret index
// line).
#include <optional>
#include <string>

#include "console/console.h"

namespace divu {

// The two wordings of the confirmation that follow the tool number.
inline constexpr const char* kToolConfirmation = "IF CORRECT  HIT RETURN (IF NOT TYPE N)";
inline constexpr const char* kToolConfirmationNarrow = "IF CORRECT HIT RETURN (IF NOT TYPE N)";

// How a cycle asks for its turret tool and writes the turret index line;
// each cycle declares its own beside its screens.
struct ToolScreen {
  const char* prompt;
  const char* default_answer;  // replaces an empty answer
  const char* confirmation;    // nullptr: the answer is taken at once
  const char* prefix_one;      // before the turret word of a one-character answer
  const char* prefix_two;      // ... of a two-character answer
  bool doubled_word;           // two characters written twice ("T1313")
};

std::string tool_dialog(Console& con, const ToolScreen& screen);
std::string sequence_word(const std::string& tool);        // "N" + tool
std::string offset_cancel_word(const std::string& tool);   // "T0100)", "T1300)"
// The prefix and the turret word, or nothing for an answer of other than one
// or two characters.
std::optional<std::string> turret_index_line(const ToolScreen& screen, const std::string& tool);

}  // namespace divu
