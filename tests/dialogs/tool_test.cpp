/*
 * Checks how a tool number is asked for and how it is turned into program words. A ToolScreen
 * constant per cycle carries the differences: prompt, default, confirmation and spacing of the
 * turret line. The dialog returns the tool as text, and the word functions take that text as it
 * is, so letters, empty strings and three-digit numbers have defined results too.
 */
#include "dialogs/tool.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cycles/canned_drilling.h"
#include "cycles/centre_drill.h"
#include "cycles/cutoff.h"
#include "cycles/face_and_turn.h"
#include "cycles/feed_stock.h"
#include "cycles/od_groove.h"
#include "cycles/turning_cycle.h"
#include "testing/scripted_console.h"
#include "threading/thread_dialogs.h"

namespace divu {
namespace {

using Prompts = std::vector<std::string>;

TEST(ToolDialog, DefaultsAndConfirmationPerCycle) {
  struct Case {
    const ToolScreen& cycle;
    std::vector<std::string> answers;
    std::string tool;
    Prompts prompts;
  };
  // The two confirmations differ only in the blanks after CORRECT, and the exact comparison below
  // tells them apart.
  const std::string a = "IF CORRECT  HIT RETURN (IF NOT TYPE N)";
  const std::string b = "IF CORRECT HIT RETURN (IF NOT TYPE N)";
  const std::string std18 = "TOOL NUMBER (1-8 OR 11-18)";
  const std::string std16 = "TOOL NUMBER (1-8 OR 11-16)";
  // Three cycles ask once and take the answer without confirmation. Where the prompt names no
  // default, an empty answer stays empty, and 123 passes although the prompt offers 1-8 or 11-16:
  // the range is shown, not enforced.
  const Case cases[] = {
      {kCutoffTool, {"", ""}, "1", {"TOOL NUMBER (1-8 OR 11-18) *(RETURN FOR 1)*", b}},
      {kFeedStockTool, {""}, "2", {"TOOL NUMBER (RETURN FOR 2)"}},
      {kCentreDrillTool, {""}, "12", {"TOOL NUMBER (RETURN FOR 12)"}},
      {kFaceAndTurnTool, {"5"}, "5", {"TOOL NUMBER (RETURN FOR 3)"}},
      {kCannedDrillingTool, {"", ""}, "", {std18, a}},
      {kTurningTool, {"13", ""}, "13", {std18, a}},
      {kOdGrooveTool, {"123", ""}, "123", {std16, a}},
      {kThreadTool, {"5", ""}, "5", {std18, a}},
      {kThreadToolSecond, {"", ""}, "", {std16, a}},
      // Anything typed at the confirmation, not only N, asks for the tool again.
      {kCannedDrillingTool, {"3", "Y", "4", "N", "a", ""}, "a", {std18, a, std18, a, std18, a}},
      {kCutoffTool, {"2", "n", "", ""}, "1",
       {"TOOL NUMBER (1-8 OR 11-18) *(RETURN FOR 1)*", b, "TOOL NUMBER (1-8 OR 11-18) *(RETURN FOR 1)*", b}},
  };
  for (const Case& c : cases) {
    ScriptedConsole con(c.answers);
    EXPECT_EQ(tool_dialog(con, c.cycle), c.tool) << c.prompts[0];
    EXPECT_EQ(con.prompts(), c.prompts) << c.prompts[0];
    // Together with the prompt list this shows that the dialog stopped asking exactly when the
    // script ran out.
    EXPECT_FALSE(con.answers_left());
  }
}

TEST(ToolDialog, ScreenShowsTheAnswerAfterTheDefault) {
  ScriptedConsole con({"", ""});
  tool_dialog(con, kCutoffTool);
  EXPECT_EQ(con.transcript(),
            "\nTOOL NUMBER (1-8 OR 11-18) *(RETURN FOR 1)*? \n"
            "TOOL # IS=> 1\n"
            "IF CORRECT HIT RETURN (IF NOT TYPE N)? \n");
}

TEST(ToolWords, SequenceAndOffsetCancel) {
  struct Case {
    std::string tool, sequence, cancel;
  };
  // A tool shorter than two characters gets one 0 in front before the closing 00: "1" gives T0100)
  // and the empty tool T000). Longer ones go in unchanged, so 118 gives T11800).
  for (const Case& c : {Case{"", "N", "T000)"}, Case{"1", "N1", "T0100)"}, Case{"a", "Na", "T0a00)"},
                        Case{"13", "N13", "T1300)"}, Case{"118", "N118", "T11800)"}}) {
    EXPECT_EQ(sequence_word(c.tool), c.sequence);
    EXPECT_EQ(offset_cancel_word(c.tool), c.cancel);
  }
}

TEST(ToolWords, TurretIndexLinePerCycle) {
  struct Case {
    const ToolScreen& cycle;
    std::string tool;
    std::optional<std::string> line;
  };
  // For tool 13 most cycles here put only the last digit, padded to 03, in the first pair and the
  // whole 13 in the second; the turning cycle writes 13 in both. An empty or three-character tool
  // yields no line at all. The leading blanks belong to the cycle, and for the groove they also
  // depend on the tool's length.
  const Case cases[] = {
      {kCutoffTool, "1", " T0101"},
      {kCutoffTool, "13", " T0313"},
      {kCannedDrillingTool, "13", "   T0313"},
      {kCannedDrillingTool, "a", "   T0a0a"},
      {kTurningTool, "1", "   T0101"},
      {kTurningTool, "13", "   T1313"},
      {kFeedStockTool, "2", "   T0202"},
      {kCentreDrillTool, "12", "   T0212"},
      {kFaceAndTurnTool, "3", "T0303"},
      {kFaceAndTurnTool, "13", "T0313"},
      {kOdGrooveTool, "1", " T0101"},
      {kOdGrooveTool, "13", "  T0313"},
      {kThreadTool, "5", "  T0505"},
      {kThreadToolSecond, "13", "  T0313"},
      {kCannedDrillingTool, "", std::nullopt},
      {kCutoffTool, "123", std::nullopt},
      {kTurningTool, "118", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(turret_index_line(c.cycle, c.tool), c.line) << c.tool;
  }
}

}  // namespace
}  // namespace divu
