#include "dialogs/tool.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "testing/scripted_console.h"

namespace divu {
namespace {

using Prompts = std::vector<std::string>;

TEST(ToolDialog, DefaultsAndConfirmationPerCycle) {
  struct Case {
    ToolCycle cycle;
    std::vector<std::string> answers;
    std::string tool;
    Prompts prompts;
  };
  const std::string a = "IF CORRECT  HIT RETURN (IF NOT TYPE N)";
  const std::string b = "IF CORRECT HIT RETURN (IF NOT TYPE N)";
  const std::string std18 = "TOOL NUMBER (1-8 OR 11-18)";
  const std::string std16 = "TOOL NUMBER (1-8 OR 11-16)";
  const Case cases[] = {
      {ToolCycle::Cutoff, {"", ""}, "1", {"TOOL NUMBER (1-8 OR 11-18) *(RETURN FOR 1)*", b}},
      {ToolCycle::FeedStock, {""}, "2", {"TOOL NUMBER (RETURN FOR 2)"}},
      {ToolCycle::CentreDrill, {""}, "12", {"TOOL NUMBER (RETURN FOR 12)"}},
      {ToolCycle::FaceAndTurn, {"5"}, "5", {"TOOL NUMBER (RETURN FOR 3)"}},
      {ToolCycle::CannedDrilling, {"", ""}, "", {std18, a}},
      {ToolCycle::Turning, {"13", ""}, "13", {std18, a}},
      {ToolCycle::OdGroove, {"123", ""}, "123", {std16, a}},
      {ToolCycle::Threading, {"5", ""}, "5", {std18, a}},
      {ToolCycle::ThreadingSecond, {"", ""}, "", {std16, a}},
      // Anything typed at the confirmation, not only N, asks for the tool again.
      {ToolCycle::CannedDrilling, {"3", "Y", "4", "N", "a", ""}, "a", {std18, a, std18, a, std18, a}},
      {ToolCycle::Cutoff, {"2", "n", "", ""}, "1",
       {"TOOL NUMBER (1-8 OR 11-18) *(RETURN FOR 1)*", b, "TOOL NUMBER (1-8 OR 11-18) *(RETURN FOR 1)*", b}},
  };
  for (const Case& c : cases) {
    ScriptedConsole con(c.answers);
    EXPECT_EQ(tool_dialog(con, c.cycle), c.tool) << c.prompts[0];
    EXPECT_EQ(con.prompts(), c.prompts) << c.prompts[0];
    EXPECT_FALSE(con.answers_left());
  }
}

TEST(ToolDialog, ScreenShowsTheAnswerAfterTheDefault) {
  ScriptedConsole con({"", ""});
  tool_dialog(con, ToolCycle::Cutoff);
  EXPECT_EQ(con.transcript(),
            "\nTOOL NUMBER (1-8 OR 11-18) *(RETURN FOR 1)*? \n"
            "TOOL # IS=> 1\n"
            "IF CORRECT HIT RETURN (IF NOT TYPE N)? \n");
}

TEST(ToolWords, SequenceAndOffsetCancel) {
  struct Case {
    std::string tool, sequence, cancel;
  };
  for (const Case& c : {Case{"", "N", "T000)"}, Case{"1", "N1", "T0100)"}, Case{"a", "Na", "T0a00)"},
                        Case{"13", "N13", "T1300)"}, Case{"118", "N118", "T11800)"}}) {
    EXPECT_EQ(sequence_word(c.tool), c.sequence);
    EXPECT_EQ(offset_cancel_word(c.tool), c.cancel);
  }
}

TEST(ToolWords, TurretIndexLinePerCycle) {
  struct Case {
    ToolCycle cycle;
    std::string tool;
    std::optional<std::string> line;
  };
  const Case cases[] = {
      {ToolCycle::Cutoff, "1", " T0101"},
      {ToolCycle::Cutoff, "13", " T0313"},
      {ToolCycle::CannedDrilling, "13", "   T0313"},
      {ToolCycle::CannedDrilling, "a", "   T0a0a"},
      {ToolCycle::Turning, "1", "   T0101"},
      {ToolCycle::Turning, "13", "   T1313"},
      {ToolCycle::FeedStock, "2", "   T0202"},
      {ToolCycle::CentreDrill, "12", "   T0212"},
      {ToolCycle::FaceAndTurn, "3", "T0303"},
      {ToolCycle::FaceAndTurn, "13", "T0313"},
      {ToolCycle::OdGroove, "1", " T0101"},
      {ToolCycle::OdGroove, "13", "  T0313"},
      {ToolCycle::Threading, "5", "  T0505"},
      {ToolCycle::ThreadingSecond, "13", "  T0313"},
      {ToolCycle::CannedDrilling, "", std::nullopt},
      {ToolCycle::Cutoff, "123", std::nullopt},
      {ToolCycle::Turning, "118", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(turret_index_line(c.cycle, c.tool), c.line) << c.tool;
  }
}

}  // namespace
}  // namespace divu
