#include <gtest/gtest.h>

#include "cycles/cycle_lines.h"
#include "cycles/centre_drill.h"
#include "support/scripted_session.h"

namespace divu::testing {
namespace {

// Keep the job; then tool, hole diameter, speed kept, feed, hardcopy.
Lines centre_answers(const std::string& tool, const std::string& hole, const std::string& hardcopy = "Y") {
  return {"", tool, hole, "1000", "", ".003", hardcopy};
}

TEST(CentreDrill, ProgramByToolAnswer) {
  struct Case {
    std::string tool, hole;
    Lines lines;
  };
  const Case cases[] = {
      {"", ".25",
       {"N12 (-CENTER- T1200)", "G97 M13S 1000 ", "M98 P1", "   T0212", "Z.100X0 ", "G99 G01 Z- .125 F.0030",
        "G04 U.2", "M98 P2 "}},
      {"5", ".25",
       {"N5 (-CENTER- T0500)", "G97 M13S 1000 ", "M98 P1", "   T0505", "Z.100X0 ", "X0.", "Z.100",
        "G99 G01 Z- .125 F.0030", "G04 U.2", "M98 P2 "}},
      {"123", ".25",
       {"N123 (-CENTER- T12300)", "G97 M13S 1000 ", "M98 P1", "G99 G01 Z- .125 F.0030", "G04 U.2", "M98 P2 "}},
      // A hole of 2 puts the depth past the ".###" field.
      {"12", "2",
       {"N12 (-CENTER- T1200)", "G97 M13S 1000 ", "M98 P1", "   T0212", "Z.100X0 ", "G99 G01 Z- %1.000 F.0030",
        "G04 U.2", "M98 P2 "}},
  };
  for (const Case& c : cases) {
    ScriptedSession t(centre_answers(c.tool, c.hole));
    centre_drill(t.s);
    EXPECT_FALSE(t.con.answers_left());
    expect_lines(t.printed_lines(), c.lines);
  }
}

TEST(CentreDrill, ScreensAndDecline) {
  for (const char* no : {"N", "", "YES"}) {
    ScriptedSession t(centre_answers("", ".25", no));
    centre_drill(t.s);
    EXPECT_EQ(t.port.bytes, "") << no;
    const Lines want = {"ENTER NEW JOB# OR RETURN", "TOOL NUMBER (RETURN FOR 12)", "DIA OF CENTER HOLE",
                        "RPM FOR CENTER DRILLING",  "WANT TO CHANGE (Y/N)",       "FEED FOR CENTER DRILL",
                        "WANT HARDCOPY (Y/N)"};
    EXPECT_EQ(t.con.prompts(), want);
    EXPECT_EQ(t.con.transcript().rfind("  45 DEG CENTER DRILL PROGRAM\nPRINT CODE TO FILE = NO\n", 0), 0u);
  }
}

TEST(CentreDrill, NothingIsValidated) {
  // A zero hole gives a zero table, a zero depth, and the program still comes out.
  ScriptedSession t({"", "", "", "", "", "", "y"});
  centre_drill(t.s);
  const Lines got = t.printed_lines();
  ASSERT_EQ(got.size(), 8u);
  EXPECT_EQ(got[1], "G97 M13S 0 ");
  EXPECT_EQ(got[5], "G99 G01 Z- .000 F.0000");
}

}  // namespace
}  // namespace divu::testing
