#pragma once
// Small dialogs and words every thread cycle shares: the tool with the thread
// cycles' rules, the opening line, the turret index line, and the digit strings.
#include <string>
#include <string_view>

#include "console/console.h"
#include "dialogs/questions.h"
#include "dialogs/tool.h"

namespace divu {

// The thread cycles' two tool forms; both write the turret word after two spaces.
inline constexpr ToolScreen kThreadTool{"TOOL NUMBER (1-8 OR 11-18)", "", kToolConfirmation, "  ", "  ", false};
inline constexpr ToolScreen kThreadToolSecond{"TOOL NUMBER (1-8 OR 11-16)", "", kToolConfirmation, "  ", "  ",
                                            false};

enum class EmptyTool { Refused, Accepted };

// The tool dialog of the G76 and tapping cycles (standard form). An answer
// longer than two characters names no turret station and is asked again, so
// that no program indexes a tool it did not name; the OD cycles ask again for
// an empty answer too. (A cycle that writes its own text for a long answer
// calls tool_dialog itself.)
std::string thread_tool_dialog(Console& con, const ToolScreen& form, EmptyTool empty);

// The turret index line with its two-space prefix, or an empty line when the
// tool answer names no station (an empty answer where the cycle takes one).
std::string thread_turret_line(const std::string& tool);

// The three tool lines some cycles show on the screen: "T0", the offset
// cancelled, and the tool with its offset ("T0", "T0500", "T0505").
void screen_tool_lines(Console& con, const std::string& tool);

// Sequence word, the cycle's comment and the offset-cancel word.
std::string thread_opening_line(const std::string& tool, std::string_view comment);

// A digit string (depth or first pass) must not begin with a decimal point in
// its first places; returns true when the answer has a point there.
bool has_point_in_first(const std::string& answer, std::size_t places);

}  // namespace divu
