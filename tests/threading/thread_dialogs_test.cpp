#include "threading/thread_dialogs.h"

#include <gtest/gtest.h>

#include "testing/scripted_console.h"
#include "thread_script.h"

namespace divu {
namespace {

using testing::split_lines;

TEST(ThreadWords, OpeningAndTurretLines) {
  struct Case {
    std::string tool, opening, turret;
  };
  for (const Case& c : {Case{"5", "N5 (-THD-OD-CUT-T0500)", "  T0505"},
                        Case{"13", "N13 (-THD-OD-CUT-T1300)", "  T0313"},
                        Case{"", "N (-THD-OD-CUT-T000)", ""}}) {
    EXPECT_EQ(thread_opening_line(c.tool, " (-THD-OD-CUT-"), c.opening);
    EXPECT_EQ(thread_turret_line(c.tool), c.turret) << c.tool;
  }
}

TEST(ThreadWords, ScreenToolLines) {
  struct Case {
    std::string tool;
    std::vector<std::string> lines;
  };
  for (const Case& c : {Case{"5", {"T0", "T0500", "T0505"}}, Case{"13", {"T0", "T1300", "T1313"}}}) {
    ScriptedConsole con;
    screen_tool_lines(con, c.tool);
    EXPECT_EQ(split_lines(con.transcript()), c.lines);
  }
}

TEST(ThreadToolDialog, EmptyAnswerAcceptedOnlyWhereTheCycleTakesIt) {
  ScriptedConsole accepted({"", ""});
  EXPECT_EQ(thread_tool_dialog(accepted, kThreadToolSecond, EmptyTool::Accepted), "");
  EXPECT_EQ(accepted.prompts().front(), "TOOL NUMBER (1-8 OR 11-16)");

  ScriptedConsole refused({"", "", "7", "N", "8", ""});
  EXPECT_EQ(thread_tool_dialog(refused, kThreadTool, EmptyTool::Refused), "8");
  EXPECT_FALSE(refused.answers_left());
}

}  // namespace
}  // namespace divu
