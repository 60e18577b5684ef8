/*
 * Runs the turning cycle on scripted answers and compares the printed program line by line, along
 * with the prompts and messages that led to it. Answers are consumed in order, so each list has to
 * follow the cycle's questions exactly, and a leftover answer means a question was skipped. The
 * cases centre on how roughing passes approach the finish diameter plus its allowance, and on when
 * a pass is clamped or asked again. The last test sends the first test's answers through the real
 * program and expects the same paper.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cycles/turning_cycle.h"
#include "cycles/turn_face_groove_run.h"
#include "support/process.h"

namespace divu::testing {
namespace {

// The depth table's rows are searched for with this indent in front, so a row printed further left
// is not found.
const std::string k50(50, ' ');

// Stock 1.5 down to 1 with nothing left for finishing: three passes of .1,
// the third clamped onto the finish diameter.
std::vector<std::string> three_pass_answers(const std::string& clearance = "") {
  // Depths are per side, so each .1 takes .2 off the diameter: 1.5 goes to 1.3, 1.1 and then .9,
  // which is clamped to 1. The empty answer after the finish diameter leaves no allowance.
  return {"",    "1", "",               // job kept; tool 1 confirmed
          "0",   "1.5", "1", "",        // a 0 stock OD is asked again
          ".1",  ".1", ".1",            // depths
          "2",   "1200", "", "N",       // length; speed; no change; no CSS
          ".01", ".005", "", clearance, "Y"};
}

// X 1.625 is the 1.5 stock plus the least clearance of .125. The G90 turning cycle stays in force
// until G01, so the later passes give only a new X. The last X 1 is the finish cut, with its own
// feed of .005.
const std::vector<std::string> kThreePassProgram = {
    "N1 (-ROUGH-TURN- T0100)",
    "G97 M13S 1200 ",
    "M98 P1",
    "   T0101",
    "X 1.625Z 0.100S 1200",
    "G99 G90 X 1.3 Z- 2 F .01 ",
    "X  1.1 ",
    "X  1 ",
    "X 1 F .005 ",
    "G01",
    "M98 P2",
};

TEST(TurningCycle, ThreePassesClampedOntoTheFinishDiameterWithoutAllowance) {
  CycleRun r(three_pass_answers(), "2");
  r.run(turning_cycle);

  // No opening on this hardcopy, whatever the print-to-file flag says.
  EXPECT_EQ(r.printed_lines(), kThreePassProgram);
  EXPECT_EQ(r.times_asked("STOCK OD (IN DIA)"), 2);
  // The third pass has already reached the finish diameter, so there is nothing left for a fourth.
  EXPECT_EQ(r.times_asked("ENTER DEPTH OF CUT 4th  PASS"), 0);
  // The total is per side: (1.5 - 1) / 2 is .25.
  EXPECT_TRUE(r.transcript_has("TOTAL CUT DEPTH TO FINISH IS ===> .25 "));
  EXPECT_TRUE(r.transcript_has("TO LEAVE FIN SK CUT WILL BE AT  1 "));
  EXPECT_FALSE(r.con.answers_left());
}

TEST(TurningCycle, FourthPassMustReachTheAllowanceAndMayLandExactlyOnIt) {
  CycleRun r({"",     "13", "",                  // job; tool 13 confirmed
              "2",    "1", ".0625",              // allowance doubles to .125
              ".125", ".125", ".125",            // 1.75, 1.5, 1.25
              ".03125",                          // 1.1875: still above 1.125, asked again
              ".0625",                           // 1.125: on the allowance, not clamped
              "1.5",  "800", "", "y", "",        // CSS with the 5000 default
              ".012", "", ".05", ".06", "y"});
  r.run(turning_cycle);

  // The surface speed comes from the stock diameter: 3.1416 x 2 x 800 / 12 is 418.9, written as
  // 419. With constant surface speed the start line carries no S. The .06 clearance is raised to
  // .125, giving X 2.125, and the empty finish feed repeats the roughing feed of .012.
  EXPECT_EQ(r.printed_lines(), (std::vector<std::string>{
                                   "N13 (-ROUGH-TURN- T1300)",
                                   "G97 M13S 800 ",
                                   "M98 P1",
                                   "   T1313",
                                   "X 2.125Z 0.050",
                                   "G50 S 5000 ",
                                   "G96 S 419 ",
                                   "G99 G90 X 1.75 Z- 1.5 F .012 ",
                                   "X  1.5 ",
                                   "X  1.25 ",
                                   "X  1.125 ",
                                   "X 1 F .012 ",
                                   "G01",
                                   "M98 P2",
                               }));
  EXPECT_EQ(r.times_asked("ENTER DEPTH OF CUT 4th  PASS"), 2);
  // The refused pass is still shown with the diameter it would have cut, before the question comes
  // back.
  EXPECT_TRUE(r.transcript_has("4th  CUT AT  1.1875 DIA."));
  // This message belongs to a clamped pass; landing exactly on 1.125 does not count as one.
  EXPECT_FALSE(r.transcript_has("TO LEAVE FIN SK CUT WILL BE AT"));
  EXPECT_FALSE(r.con.answers_left());
}

TEST(TurningCycle, FirstPassTooDeepIsTheOnlyRoughingPass) {
  CycleRun r({"",  "1", "",
              "1.6", "1", ".01",   // allowance .02 on the diameter
              ".5",                // to .6: clamped to 1.02, no more passes asked
              "1", "800", "", "",  // empty CSS answer: no CSS
              ".01", "", "", ".2", "Y"});
  r.run(turning_cycle);

  // A clearance above an eighth is used as given: 1.6 plus .2 is X 1.800. The single roughing pass
  // stops at 1.02, and the finish cut then goes to 1.
  EXPECT_EQ(r.printed_lines(), (std::vector<std::string>{
                                   "N1 (-ROUGH-TURN- T0100)",
                                   "G97 M13S 800 ",
                                   "M98 P1",
                                   "   T0101",
                                   "X 1.800Z 0.100S  800",
                                   "G99 G90 X 1.02 Z- 1 F .01 ",
                                   "X 1 F .01 ",
                                   "G01",
                                   "M98 P2",
                               }));
  // Prompts are counted by their exact text, so this string must follow the program's wording, or
  // zero would hold for the wrong reason.
  EXPECT_EQ(r.times_asked("ENTER DEPTH OF CUT 2and PASS"), 0);
  // The diameter asked for is shown first, 1.6 less twice .5, and the clamped one after it.
  EXPECT_TRUE(r.transcript_has("1st CUT AT  .6 DIA."));
  EXPECT_TRUE(r.transcript_has("TO LEAVE FIN SK CUT WILL BE AT  1.02 "));
  // The depth-per-pass table for a total depth of .3.
  EXPECT_TRUE(r.transcript_has(std::string(47, ' ') + "PASSES  =  D.O.C."));
  // Each row divides .3 by the number of passes, rounded to three places: .3 / 7 is .043. The
  // allowance is not taken off first.
  for (const char* row : {"2       .150", "3       .100", "4       .075", "5       .060",
                          "6       .050", "7       .043"})
    EXPECT_TRUE(r.transcript_has(k50 + row)) << row;
}

TEST(TurningCycle, ClearanceIsNeverLessThanAnEighth) {
  const struct {
    const char* answer;
    const char* start_line;
  } cases[] = {
      {"", "X 1.625Z 0.100S 1200"},   {"0", "X 1.625Z 0.100S 1200"},
      {".06", "X 1.625Z 0.100S 1200"}, {".1", "X 1.625Z 0.100S 1200"},
      {".2", "X 1.700Z 0.100S 1200"},
  };
  for (const auto& c : cases) {
    CycleRun r(three_pass_answers(c.answer));
    r.run(turning_cycle);
    // The start line is the fifth one, so a shorter program has to stop the test before it is
    // indexed.
    ASSERT_GE(r.printed_lines().size(), 5u);
    EXPECT_EQ(r.printed_lines()[4], c.start_line) << "clearance " << c.answer;
  }
}

// The percent sign is BASIC's mark for a number too wide for its print field. The depth is (5 - 1)
// / 2, so two passes need 1.000, which has a digit before the point, while three need .667 and
// fit.
TEST(TurningCycle, DepthTableShowsTheOverflowMarkerForAnInchOrMorePerPass) {
  CycleRun r({"", "1", "", "5", "1", "", "3", "1", "1", "800", "", "N", ".01", "", "", "", "N"});
  r.run(turning_cycle);
  // Total depth 2: two passes of 1 each.
  EXPECT_TRUE(r.transcript_has(k50 + "2       %1.000"));
  EXPECT_TRUE(r.transcript_has(k50 + "3       .667"));
  EXPECT_TRUE(r.port.bytes.empty());  // no hardcopy asked for
}

TEST(TurningCycle, ThroughTheProgram) {
  WorkFolder folder;
  folder.write("P2FILE.DAT", "2\r\n");
  // Choice 4 is the turning cycle on the main menu. The flag of 2 again brings no opening on the
  // paper.
  const ProcessResult result = folder.run(through_main_menu("4", three_pass_answers()));
  EXPECT_EQ(result.status, 0) << result.out;
  EXPECT_EQ(result.printer, printed(kThreePassProgram));
}

}  // namespace
}  // namespace divu::testing
