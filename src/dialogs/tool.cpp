#include "dialogs/tool.h"

namespace divu {

std::string tool_dialog(Console& con, const ToolScreen& screen) {
  for (;;) {
    con.line();
    std::string tool = con.ask_string(screen.prompt);
    if (tool.empty()) tool = screen.default_answer;
    if (screen.confirmation == nullptr) return tool;
    con.line("TOOL # IS=> ", tool);
    // Only a bare Enter accepts; anything typed means "ask me again".
    if (con.ask_string(screen.confirmation).empty()) return tool;
  }
}

std::string sequence_word(const std::string& tool) { return "N" + tool; }

std::string offset_cancel_word(const std::string& tool) {
  if (tool.size() <= 1) return "T0" + tool + "00)";
  return "T" + tool + "00)";
}

std::optional<std::string> turret_index_line(const ToolScreen& screen, const std::string& tool) {
  if (tool.size() == 1) return std::string(screen.prefix_one) + "T0" + tool + "0" + tool;
  if (tool.size() == 2) {
    // The second offset set of a station: "13" is station 3, offset 13.
    if (screen.doubled_word) return std::string(screen.prefix_two) + "T" + tool + tool;
    return std::string(screen.prefix_two) + "T0" + tool.back() + tool;
  }
  return std::nullopt;
}

}  // namespace divu
