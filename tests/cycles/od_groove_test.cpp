#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cycles/od_groove.h"
#include "cycles/turn_face_groove_run.h"
#include "support/process.h"

namespace divu::testing {
namespace {

// Groove 0.3 wide from Z0.2 with a 0.1 tool, finish stock 0.01: plunges at
// 0.31, 0.395, 0.48 and 0.49; 1000 R.P.M. at 200 I.P.M. is .2 per revolution.
const std::vector<std::string> kPlungeExample = {
    "(-GROOVE- T0100)",
    "( .3 -WIDE-WITH- .1 -WIDE-TOOL)",
    "G97 M13S 1000 ",
    "M98 P1",
    " T0101",
    "X 1.111G00      ",
    "X 1.0110Z-0.3100G00     ",
    "G99 G01X 0.8100F .004",
    "X 1.0110F .200",
    "Z-0.3950F .200",
    "X 0.8100F .004",
    "X 1.0110F .200",
    "Z-0.4800F .200",
    "X 0.8100F .004",
    "X 1.0110F .200",
    "Z-0.4900F .200",
    "X 0.8100F .004",
    "X 1.0510F .200",
    "Z-0.2100F .200",
    "Z-0.2200F .002",
    "G02X 1.0010Z-0.2700R .050",
    "G03X 0.9410Z-0.3000R .030",
    "G01X 0.8000",
    "G04 U.5",
    "Z- 0.5000",
    "G04 U.5",
    "X 0.9410",
    "G03X 1.0010Z-0.5300R .030",
    "G02X 1.0510Z-0.5800R .050",
    "M98 P2",
};

std::vector<std::string> with_setup_codes(std::vector<std::string> lines) {
  lines.front() = setup_codes() + lines.front();
  return lines;
}

const std::vector<std::string> kPlungeExampleAnswers = {
    "",   "1",    "",                    // job; tool 1 confirmed
    "1",  ".8",   ".1",   ".3",          // major, minor, tool, groove
    ".2", ".004", ".002", ".01", "",     // start, feeds, stock, rapid 200
    ".02", ".01",                        // groove corner, tool corner
    "1000", "Y"};

TEST(OdGroove, PlungeExampleFollowsTheSetupCodesOnTheirLine) {
  CycleRun r(kPlungeExampleAnswers, "2");
  r.run(od_groove);
  EXPECT_EQ(r.printed_lines(), with_setup_codes(kPlungeExample));
  EXPECT_TRUE(r.s.printer_not_ready_armed);
  EXPECT_FALSE(r.transcript_has("GROOVE TO WIDE"));
  EXPECT_FALSE(r.con.answers_left());
}

TEST(OdGroove, EveryUnusableAnswerIsAskedAgainAndTheProgramIsUnchanged) {
  CycleRun r({"",     "1", "",
              "0",    "1",            // major 0: screen cleared, asked again
              "0",    ".8",
              "-.1",  "0", ".4",      // a negative or no tool width
              ".3",                   // tool wider than the groove
              ".1",   "0", "1000",    // 10000 times the tool: warned, and too many plunges
              "",                     // the key after the warning
              ".1",   ".3",
              "1E7",                  // so far out that a step no longer moves Z
              ".2",   ".004", ".002",
              "-1000",                // stock that spreads the plunges too far
              ".01",  "",
              "1",    ".02",          // deeper than the groove
              "0",    ".01",
              "0",    "-5", "1000",   // the spindle has to turn forwards
              "y"});
  r.run(od_groove);

  EXPECT_EQ(r.printed_lines(), kPlungeExample);
  EXPECT_EQ(r.times_asked("GROOVE MAJOR DIA."), 2);
  EXPECT_EQ(r.times_asked("GROOVE MINOR DIA."), 2);
  EXPECT_EQ(r.times_asked("TOOL WIDTH"), 5);
  EXPECT_EQ(r.times_asked("WIDTH OF GROOVE"), 4);
  EXPECT_EQ(r.times_asked("HIT ANY KEY TO CONTINUE"), 1);
  EXPECT_EQ(r.times_asked("GROOVE START DIM. Z-"), 2);
  EXPECT_EQ(r.times_asked("STK PER SIDE TO LEAVE FOR FINISH CUT"), 2);
  EXPECT_EQ(r.times_asked("GROOVE OD CORNER RADIUS"), 2);
  EXPECT_EQ(r.times_asked("CORNER RADIUS ON GROOVING TOOL"), 2);
  EXPECT_EQ(r.times_asked("ENTER SPINDLE SPEED"), 3);
  EXPECT_TRUE(r.transcript_has("FOOL YOU CAN`T CUT A .3 WIDE GROOVE WITH A .4 WIDE TOOL!"));
  EXPECT_TRUE(r.transcript_has("GROOVE TO WIDE FOR 7 CUTS PROGRAM MANUAL ROUGH CUTS"));
  EXPECT_TRUE(r.transcript_has("TO LARGE RADIUS FOOL"));
  EXPECT_FALSE(r.s.printer_not_ready_armed);
  EXPECT_FALSE(r.con.answers_left());
}

TEST(OdGroove, OneIntermediatePlungeEvenBeyondTheLastPlunge) {
  // 0.195 is just over 1.9 tool widths; with 0.02 stock a side the last
  // plunge is at 0.175, yet the one plunge between is still made, at 0.205.
  // 100 R.P.M. makes the feed between plunges 2 per revolution.
  CycleRun r({"", "13", "", "1.5", "1.25", ".1", ".195", "0", ".004", ".002", ".02", "",
              "0", ".01", "100", "y"});
  r.run(od_groove);
  EXPECT_EQ(r.printed_lines(), (std::vector<std::string>{
                                   "(-GROOVE- T1300)",
                                   "( .195 -WIDE-WITH- .1 -WIDE-TOOL)",
                                   "G97 M13S 100 ",
                                   "M98 P1",
                                   "  T0313",
                                   "X 1.611G00      ",
                                   "X 1.5110Z-0.1200G00     ",
                                   "G99 G01X 1.2700F .004",
                                   "X 1.5110F %2.000",
                                   "Z-0.2050F %2.000",
                                   "X 1.2700F .004",
                                   "X 1.5110F %2.000",
                                   "Z-0.1750F %2.000",
                                   "X 1.2700F .004",
                                   "X 1.5510F %2.000",
                                   "Z-0.0300F %2.000",
                                   "Z-0.0400F .002",
                                   "G02X 1.5010Z-0.0900R .050",
                                   "G03X 1.4810Z-0.1000R .010",  // no groove corner: the tool's own
                                   "G01X 1.2500",
                                   "G04 U.5",
                                   "Z- 0.1950",
                                   "G04 U.5",
                                   "X 1.4810",
                                   "G03X 1.5010Z-0.2050R .010",
                                   "G02X 1.5510Z-0.2550R .050",
                                   "M98 P2",
                               }));
}

// Plunges between the first and the last: the "Z-" moves less the last
// plunge and the two moves to the start wall.
int plunges_between(const CycleRun& r) {
  int z_moves = 0;
  for (const auto& line : r.printed_lines())
    if (line.rfind("Z-", 0) == 0 && line.rfind("Z- ", 0) != 0) ++z_moves;
  return z_moves - 3;
}

TEST(OdGroove, WidthsAgainstTheToolDecideThePlungesAndTheWarning) {
  const struct {
    const char* groove;
    bool warned;
    int between;
  } cases[] = {
      {".1", false, 0},     // the tool's own width
      {".19", false, 0},    // 1.9 tool widths: still none between
      {".8", false, 8},     // 8 tool widths: no warning
      {".8001", true, 8},   // just over: warned, and written in full
  };
  for (const auto& c : cases) {
    std::vector<std::string> answers = {"", "1", "", "1", ".8", ".1", c.groove};
    if (c.warned) answers.push_back("");  // the key after the warning
    for (const char* a : {"0", ".004", ".002", "0", "", "0", ".01", "1000", "y"})
      answers.push_back(a);
    CycleRun r(answers);
    r.run(od_groove);
    EXPECT_EQ(r.transcript_has("GROOVE TO WIDE FOR 7 CUTS"), c.warned) << c.groove;
    EXPECT_EQ(plunges_between(r), c.between) << c.groove;
    EXPECT_FALSE(r.con.answers_left()) << c.groove;
  }
}

TEST(OdGroove, ThroughTheProgram) {
  WorkFolder folder;
  folder.write("P2FILE.DAT", "2\r\n");
  const ProcessResult result = folder.run(through_main_menu("9", kPlungeExampleAnswers));
  EXPECT_EQ(result.status, 0) << result.out;
  EXPECT_EQ(result.printer, printed(with_setup_codes(kPlungeExample)));
}

}  // namespace
}  // namespace divu::testing
