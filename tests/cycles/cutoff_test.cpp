#include <gtest/gtest.h>

#include "cycles/cutoff.h"
#include "cycles/cycle_lines.h"
#include "support/scripted_session.h"

namespace divu::testing {
namespace {

// Keep job 1234, tool 1 confirmed, default width, stock 1.5, part length 1.
const Lines kStart = {"", "", "", "", "1.5", "1"};
const Lines kTail = {"M25  ", "M98 P2 ", "/M31 (DEL-FOR-NON-BAR-WORK)", "M30       (-PRG-END)", "%"};

Lines run_cutoff(const Lines& answers) {
  ScriptedSession t(answers);
  cutoff(t.s);
  EXPECT_FALSE(t.con.answers_left());
  EXPECT_EQ(t.port.bytes.find('\x1b'), std::string::npos);  // no opening, whatever the flag
  return t.printed_lines();
}

TEST(Cutoff, WorkedExampleWithChamfer) {
  // Chamfer .03, 1000 R.P.M. kept, no CSS, no skim, feed and clearance by default.
  const Lines got = run_cutoff(joined({kStart, {".03", "1000", "", "N", "N", "", "", "Y"}}));
  expect_lines(got, joined({{"N1 (-CUTOFF- T0100)", "G97 M13S 1000 ", "M98 P1", " T0101", "X 1.56 G00",
                           "Z- 1.094 G00  ", "G99 G01 X  1.420F  .002 ", "X 1.56 G00 ", "Z-1.0340", "M26 ",
                           "G01 Z- 1.0940X  1.4400F  .002   ", "X.100 F.002", "X-.060F.0013", "X 1.56 G00 "},
                          kTail}));
}

TEST(Cutoff, AllDefaultsWriteNoChamferLines) {
  const Lines got = run_cutoff(joined({kStart, {"", "800", "", "", "", "", "", "y"}}));
  expect_lines(got, joined({{"N1 (-CUTOFF- T0100)", "G97 M13S 800 ", "M98 P1", " T0101", "X 1.56 G00",
                           "Z- 1.094 G00  ", "M26 ", "G99 G01 X.100 F.002", "X-.060F.0013", "X 1.56 G99 G00 "},
                          kTail}));
}

TEST(Cutoff, NegativeChamferIsAChamferAndTheFeedIsWrittenAsTyped) {
  const Lines got = run_cutoff(joined({kStart, {"-.03", "1000", "", "", "", "0.003", ".1", "Y"}}));
  expect_lines(got, joined({{"N1 (-CUTOFF- T0100)", "G97 M13S 1000 ", "M98 P1", " T0101", "X 1.6 G00",
                           "Z- 1.094 G00  ", "G99 G01 X  1.540F  0.003", "X 1.56 G00 ", "Z-1.0940", "M26 ",
                           "G01 Z- 1.0940X  1.5600F  .002   ", "X.100 F0.003", "X-.060F.0013", "X 1.6 G00 "},
                          kTail}));
}

TEST(Cutoff, CssAndSkim) {
  // CSS at 393 S.F.M. with the default maximum; skim a thread .75 chamfered to .6,
  // after a zero answer to each skim diameter.
  const Lines got = run_cutoff(
      joined({kStart, {"", "1000", "", "y", "", "Y", "0", ".75", "0", ".6", "", "", "Y"}}));
  expect_lines(got, joined({{"N1 (-CUTOFF- T0100)", "G97 M13S 1000 ", "M98 P1", " T0101",
                           "X 0.824Z.100       (CHANGE X -/+ CHAMFER)     ", "G50S 5000    (-MAX-CSS-SPEED)",
                           "G96S 393      (-CSS-S.F.M.-SETTING)", "Z- 0.125",
                           "G99G01 X 0.474Z 0.050F .002    (CHANGE X -/+ CHAMFER) ", "G00X 1.560",
                           "Z- 1.094 G00  ", "M26 ", "G99 G01 X.100 F.002", "X-.060F.0013", "X 1.56 G99 G00 "},
                          kTail}));
}

TEST(Cutoff, SkimWithoutCssCarriesTheSpeedWord) {
  // "y" is upper-cased to the skim; large stock overflows the "#.###" fields.
  const Lines got = run_cutoff({"", "13", "", "", "12", "2", ".1", "300", "", "N", "y", "10.5", "10.2", "", "",
                                "Y"});
  expect_lines(got, joined({{"N13 (-CUTOFF- T1300)", "G97 M13S 300 ", "M98 P1", " T0313",
                           "X %10.574Z.100S  300 (CHANGE X -/+ CHAMFER)     ", "Z- 0.200",
                           "G99G01 X %10.074Z 0.050F .002    (CHANGE X -/+ CHAMFER) ", "G00X %12.060",
                           "Z- 2.094 G00  ", "G99 G01 X  %11.780F  .002 ", "X 12.06 G00 ", "Z-1.9640", "M26 ",
                           "G01 Z- 2.0940X  %11.8000F  .002   ", "X.100 F.002", "X-.060F.0013", "X 12.06 G00 "},
                          kTail}));
}

TEST(Cutoff, ZeroStockAndLengthAreAskedAgain) {
  ScriptedSession t(joined({{"", "", "", "", "0", "1.5", "", "1"}, {"", "1000", "", "", "", "", "", "N"}}));
  cutoff(t.s);
  EXPECT_FALSE(t.con.answers_left());
  EXPECT_EQ(count(t.con.prompts(), "(DIA) OF STOCK TO CUTOFF"), 2);
  EXPECT_EQ(count(t.con.prompts(), "LENGTH OF PART FROM Z0"), 2);
}

TEST(Cutoff, OnlyYOrLowerYWritesTheProgram) {
  for (const char* no : {"N", "", "YES", "yes"}) {
    ScriptedSession t(joined({kStart, {"", "1000", "", "", "", "", "", no}}));
    cutoff(t.s);
    EXPECT_EQ(t.port.bytes, "") << no;
    EXPECT_EQ(t.con.prompts().back(), "WANT HARDCOPY (Y/N)");
  }
}

TEST(Cutoff, ScreensInOrder) {
  ScriptedSession t(joined({kStart, {".03", "1000", "", "N", "N", "", "", "N"}}));
  cutoff(t.s);
  const Lines want = {"ENTER NEW JOB# OR RETURN",
                      "TOOL NUMBER (1-8 OR 11-18) *(RETURN FOR 1)*",
                      "IF CORRECT HIT RETURN (IF NOT TYPE N)",
                      "WIDTH OF CUTOFF TOOL (OR ENTER FOR .094)",
                      "(DIA) OF STOCK TO CUTOFF",
                      "LENGTH OF PART FROM Z0",
                      "LENGTH OF 45 DEG. CHAMFER (OR ENTER FOR NONE)",
                      "ENTER SPINDLE SPEED ",
                      "WANT TO CHANGE (Y/N)",
                      "(Y/N)",
                      "DO YOU WANT TO SKIM 45 DEG.CHAMFER ON A FRONT THREAD (Y/N)",
                      "FEED RATE IN I.P.R. (OR ENTER FOR .002)",
                      "ENTER X AMOUNT TO CLEAR SK OD (OR ENTER TO LEAVE AT .030)",
                      "WANT HARDCOPY (Y/N)"};
  EXPECT_EQ(t.con.prompts(), want);
  const Lines screen = t.con.screen();
  EXPECT_EQ(screen[0], "");
  EXPECT_EQ(screen[1], "WANT HARDCOPY (Y/N)? N");
  EXPECT_EQ(t.con.transcript().rfind("\n* CUTOFF W/45 DEG. CHAMFER & OR CSS PROGRAM *\nPRINT CODE TO FILE = NO\n", 0),
            0u);
}

}  // namespace
}  // namespace divu::testing
