#include "dialogs/tool.h"

namespace divu {

namespace {

constexpr const char* kTextA = "IF CORRECT  HIT RETURN (IF NOT TYPE N)";
constexpr const char* kTextB = "IF CORRECT HIT RETURN (IF NOT TYPE N)";

// How each cycle asks for its turret tool and writes the turret index line.
struct ToolScreen {
  const char* prompt;
  const char* default_answer;  // replaces an empty answer
  const char* confirmation;    // nullptr: the answer is taken at once
  const char* prefix_one;      // before the turret word of a one-character answer
  const char* prefix_two;      // ... of a two-character answer
  bool doubled_word;           // two characters written twice ("T1313")
};

const ToolScreen& screen_of(ToolCycle cycle) {
  static const ToolScreen kCannedDrilling{"TOOL NUMBER (1-8 OR 11-18)", "", kTextA, "   ", "   ", false};
  static const ToolScreen kTurning{"TOOL NUMBER (1-8 OR 11-18)", "", kTextA, "   ", "   ", true};
  static const ToolScreen kCutoff{"TOOL NUMBER (1-8 OR 11-18) *(RETURN FOR 1)*", "1", kTextB, " ", " ", false};
  static const ToolScreen kFeedStock{"TOOL NUMBER (RETURN FOR 2)", "2", nullptr, "   ", "   ", false};
  static const ToolScreen kCentreDrill{"TOOL NUMBER (RETURN FOR 12)", "12", nullptr, "   ", "   ", false};
  static const ToolScreen kFaceAndTurn{"TOOL NUMBER (RETURN FOR 3)", "3", nullptr, "", "", false};
  static const ToolScreen kOdGroove{"TOOL NUMBER (1-8 OR 11-16)", "", kTextA, " ", "  ", false};
  static const ToolScreen kThreading{"TOOL NUMBER (1-8 OR 11-18)", "", kTextA, "  ", "  ", false};
  static const ToolScreen kThreadingSecond{"TOOL NUMBER (1-8 OR 11-16)", "", kTextA, "  ", "  ", false};
  switch (cycle) {
    case ToolCycle::CannedDrilling: return kCannedDrilling;
    case ToolCycle::Turning: return kTurning;
    case ToolCycle::Cutoff: return kCutoff;
    case ToolCycle::FeedStock: return kFeedStock;
    case ToolCycle::CentreDrill: return kCentreDrill;
    case ToolCycle::FaceAndTurn: return kFaceAndTurn;
    case ToolCycle::OdGroove: return kOdGroove;
    case ToolCycle::Threading: return kThreading;
    case ToolCycle::ThreadingSecond: return kThreadingSecond;
  }
  return kCannedDrilling;
}

}  // namespace

std::string tool_dialog(Console& con, ToolCycle cycle) {
  const ToolScreen& screen = screen_of(cycle);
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

std::optional<std::string> turret_index_line(ToolCycle cycle, const std::string& tool) {
  const ToolScreen& screen = screen_of(cycle);
  if (tool.size() == 1) return std::string(screen.prefix_one) + "T0" + tool + "0" + tool;
  if (tool.size() == 2) {
    // The second offset set of a station: "13" is station 3, offset 13.
    if (screen.doubled_word) return std::string(screen.prefix_two) + "T" + tool + tool;
    return std::string(screen.prefix_two) + "T0" + tool.back() + tool;
  }
  return std::nullopt;
}

}  // namespace divu
