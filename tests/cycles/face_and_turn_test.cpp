#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cycles/face_and_turn.h"
#include "cycles/turn_face_groove_run.h"
#include "support/process.h"

namespace divu::testing {
namespace {

// Two shoulders, a chamfer and then a radius, faced to the centre; the 0s
// and the "RAD" are asked again, and the speed is changed once.
const std::vector<std::string> kTwoShoulderAnswers = {
    "",                                // job kept
    "",                                // tool 3
    "2", "1",                          // major dia; face to centre
    "1.3", ".5", ".05", "C",           // shoulder 1, chamfer
    "y",                               // second shoulder
    "1.4", "1.25", ".1", "RAD", "r",   // "RAD" refused, "r" is a radius
    "n",                               // no third
    "0", "1000", "y", "1000", "",      // 0 asked again; a change asks again
    "n",                               // no CSS
    "0", ".005", ".007",               // facing feed 0 asked again
    "y"};

// The program after its two header lines.
const std::vector<std::string> kTwoShoulderProgram = {
    "N3 (-TURN-&-FACE-T0300)",
    "G97 M13S 1000 ",
    "M98 P1",
    "T0303",
    "G00 G41 X 2.1  Z.100",
    "Z0.",
    "G99 G01 X-.06 F .005 ",
    "G00 X .04 Z.100",
    "G01 G42 X-.06 Z0. F.010",
    "G01X 1.2000 F.0050",
    "G01 X 1.3000Z-0.0500 F.0070",
    "G01 Z-0.5000",
    "G01X 1.2000",
    "G03 X 1.4000Z-0.6000R 0.1000 F.0070",
    "G01 Z-1.2500",
    "X 2.1 ",
    "M98 P2",
};

std::vector<std::string> with_opening(const std::string& job) {
  std::vector<std::string> lines = kTwoShoulderProgram;
  lines.insert(lines.begin(), {setup_codes() + "TURN & FACE PROGRAM              JOB# ==> " + job,
                               "PUT TOOL NOSE RADIUS & ORIENTATION IN GEO FILE!"});
  return lines;
}

TEST(FaceAndTurn, TwoShouldersChamferThenRadiusWithTheHardcopyOpening) {
  CycleRun r(kTwoShoulderAnswers, "2");
  r.run(face_and_turn);
  EXPECT_EQ(r.printed_lines(), with_opening(" 1234 "));
  EXPECT_EQ(r.times_asked(" RADIUS OF CHAMFER (R/C)"), 2);
  EXPECT_EQ(r.times_asked("RPM FOR TURNING"), 3);
  EXPECT_EQ(r.times_asked("FEED FOR FACEING"), 2);
  EXPECT_TRUE(r.s.printer_not_ready_armed);
  EXPECT_FALSE(r.con.answers_left());
}

TEST(FaceAndTurn, OneShoulderWithCssFacingToAnEmptyDiameter) {
  CycleRun r({"", "",
              "2",
              "3", "2", "",                // 3 refused; choice 2, empty: past the centre
              "1.5", "1.5", ".125", "R",
              "",                          // no second shoulder
              "1000", "",
              "Y",
              "0", "3000", "400", "n",     // 0 asked again; not confirmed: asked again
              "2500", "350", "y",
              ".005", "",                  // turning feed as facing
              "Y"});
  r.run(face_and_turn);

  EXPECT_EQ(r.printed_lines(), (std::vector<std::string>{
                                   "N3 (-TURN-&-FACE-T0300)",
                                   "G97 M13S 1000 ",
                                   "M98 P1",
                                   "T0303",
                                   "G00 G41 X 2.1  Z.100",
                                   "Z0.",
                                   "G50 S 2500 ",
                                   "G96 S 350 ",
                                   "G99 G01 X-.06 F .005 ",
                                   "G00 X .04 Z.100",
                                   "G01 G42 X-.06 Z0. F.010",
                                   "G01X 1.2500 F.0050",
                                   "G03 X 1.5000Z-0.1250R 0.1250 F.0050",
                                   "G01 Z-1.5000",
                                   "X 2.1 ",
                                   "M98 P2",
                               }));
  EXPECT_EQ(r.times_asked("CHOOSE FROM ABOVE"), 2);
  EXPECT_EQ(r.times_asked("ENTER MAXIMUM RPM WANTED"), 3);
  EXPECT_TRUE(r.transcript_has("MAX RPM WILL BE ==> 3000 "));
  EXPECT_TRUE(r.transcript_has("SURFACE SPEED SET AT ==> 350 "));
  EXPECT_FALSE(r.s.printer_not_ready_armed);
  EXPECT_FALSE(r.con.answers_left());
}

TEST(FaceAndTurn, ThreeShouldersOnLargeStockShowTheOverflowMarker) {
  CycleRun r({"", "5",
              "14", "2", "1",                   // face to diameter 1
              "12", "1", ".5", "c",
              "Y", "13", "2", ".25", "C",
              "Y", "13.5", "3", ".125", "R",
              "300", "", "N",
              "1.5", ".01", "y"});
  r.run(face_and_turn);

  EXPECT_EQ(r.printed_lines(), (std::vector<std::string>{
                                   "N5 (-TURN-&-FACE-T0500)",
                                   "G97 M13S 300 ",
                                   "M98 P1",
                                   "T0505",
                                   "G00 G41 X 14.1  Z.100",
                                   "Z0.",
                                   "G99 G01 X 1 F 1.5 ",
                                   "G00 X 1.1 Z.100",
                                   "G01 G42 X 1 Z0. F.010",
                                   "G01X %11.0000 F%1.5000",
                                   "G01 X %12.0000Z-0.5000 F.0100",
                                   "G01 Z-1.0000",
                                   "G01X %12.5000",
                                   "G01 X %13.0000Z-1.2500 F.0100",
                                   "G01 Z-2.0000",
                                   "G01X %13.2500",
                                   "G03 X %13.5000Z-2.1250R 0.1250 F.0100",
                                   "G01 Z-3.0000",
                                   "X 14.1 ",
                                   "M98 P2",
                               }));
  EXPECT_FALSE(r.con.answers_left());
}

TEST(FaceAndTurn, ZeroAnswersAreAskedAgainAndNoHardcopyWritesNothing) {
  CycleRun r({"", "", "0", "2", "1",
              "0", "1", "0", "1", "0", ".1", "x", "C",  // each 0 asked again; "x" refused
              "N", "500", "", "N", ".004", "", "N"});
  r.run(face_and_turn);
  EXPECT_EQ(r.times_asked("MAJOR DIA OF STOCK"), 2);
  EXPECT_EQ(r.times_asked("DIA TO TURN"), 2);
  EXPECT_EQ(r.times_asked("TURN LENGTH FROM Z0"), 2);
  EXPECT_EQ(r.times_asked("45 DEG. END CHAMFER OR RADIUS SIZE "), 2);
  EXPECT_EQ(r.times_asked("RADIUS OF CHAMFER (R/C)"), 2);
  EXPECT_EQ(r.times_asked("TURN 3AND DIA (Y/N)"), 0);
  EXPECT_TRUE(r.transcript_has(" .8 "));  // the corner start, shown alone
  EXPECT_TRUE(r.port.bytes.empty());
  EXPECT_FALSE(r.con.answers_left());
}

TEST(FaceAndTurn, OnlyAnUpperCaseYTurnsAThirdDiameter) {
  // The second diameter is asked for with the answer upper-cased, the third
  // takes "Y" alone.
  const struct {
    const char* second;
    const char* third;
    int third_asked;
  } cases[] = {{"y", "Y", 1}, {"y", "y", 0}, {"Y", "YES", 0}};
  for (const auto& c : cases) {
    std::vector<std::string> answers = {"", "", "2", "1", "1.3", ".5", ".05", "C",
                                        c.second, "1.4", "1.25", ".1", "C", c.third};
    if (c.third_asked) answers.insert(answers.end(), {"1.5", "2", ".1", "C"});
    answers.insert(answers.end(), {"1000", "", "N", ".005", "", "N"});
    CycleRun r(answers);
    r.run(face_and_turn);
    EXPECT_EQ(r.times_asked("DIA #2 TO TURN"), 1) << c.second;
    EXPECT_EQ(r.times_asked("DIA #3 TO TURN"), c.third_asked) << c.third;
    EXPECT_FALSE(r.con.answers_left()) << c.third;
  }
}

TEST(FaceAndTurn, ThroughTheProgram) {
  WorkFolder folder;
  folder.write("P2FILE.DAT", "2\r\n");
  folder.write("JOB#.DAT", " 4711 \r\n");
  const ProcessResult result = folder.run(through_main_menu("8", kTwoShoulderAnswers));
  EXPECT_EQ(result.status, 0) << result.out;
  EXPECT_EQ(result.printer, printed(with_opening(" 4711 ")));
}

}  // namespace
}  // namespace divu::testing
