/*
 * Runs the behind-shoulder threading dialog on scripted answers and checks both the screen
 * transcript and the program sent to the printer. run_answers lines up the answers in the order of
 * the questions, and program builds the printout expected from them. Answers are taken strictly in
 * turn, so one extra or dropped question would shift the rest; the scripted cases therefore also
 * check that no answers are left. The last case sends both hands through the whole program as a
 * process.
 */
#include "threading/behind_shoulder.h"

#include <gtest/gtest.h>

#include "support/process.h"
#include "support/text.h"
#include "support/scripted_session.h"
#include "thread_script.h"

namespace divu {
namespace {

using testing::typed;
using testing::printed;
using testing::joined;
using testing::sp;
using testing::count_lines;
using testing::job_and_tool;
using testing::ScriptedSession;
using testing::split_lines;
using testing::WorkFolder;

// 13 TPI on a .5 OD; part 2 long, shoulder 1.0 diameter at Z .5, thread from
// Z 1; 600 R.P.M., depth 472, 8 passes, first pass 167.
const std::vector<std::string> kThread = {"13", ".5"};
const std::vector<std::string> kShoulder = {"2", "1.0", ".5", "1"};
// Speed, depth digits, number of passes, an empty answer that keeps the offered first cut, the
// first pass, and an empty answer that keeps that too. The digits are ten-thousandths: .61343 / 13
// is .0472, typed as 472, and .0472 / sqrt(8) is .0167, typed as 167.
const std::vector<std::string> kPasses = {"600", "472", "8", "", "167", ""};

// The shoulder list may be longer than four answers when a case has questions repeated; the pass
// answers then simply follow later. The hardcopy answer has to stay last, as it decides whether
// anything is printed.
std::vector<std::string> run_answers(std::vector<std::string> shoulder = kShoulder,
                                     const std::string& hardcopy = "Y") {
  return joined({job_and_tool("5"), kThread, shoulder, kPasses, {hardcopy}});
}

std::vector<std::string> program(const std::string& opening, const std::string& spindle,
                                 const std::string& z_start = "Z- 2.187 ",
                                 const std::string& g76 = "/G76X 0.4056Z-1.000 P 472   Q167 R-.0 F  0.07692") {
  return {opening,
          spindle,
          "M98 P1 ",
          "  T0505",
          "X 1.2 ",
          z_start,
          "/G76 P010055 Q0015 R.0004",
          "(Pxx=SPRING-PASSES.P--xx=PULL-OFF-DIS.P----xx=COMP-ANGLE)",
          "(Q=MIN-PASS-DEPTH.R=FINISH-PASS-AMOUNT)",
          g76,
          "(X=ROOT-DIA-Z=LENGTH-P=SINGLEDEPTH-Q=1STPASSDEPTH-R=TAPER)",
          "M98 P2 "};
}

TEST(BehindShoulder, RightHandWorkedExample) {
  ScriptedSession t(run_answers());
  ThreadingVisit v;
  behind_shoulder_thread(t.s, v, Hand::Right);
  EXPECT_FALSE(t.con.answers_left());
  // No setup codes or header, although the print-to-file flag is 2.
  EXPECT_EQ(t.printed_lines(), program("N5 (R.H.-BACK-THD-REVERSE-SPINDLE-T0500)", "G97 M14 S 600 "));

  auto lines = split_lines(t.con.transcript());
  EXPECT_EQ(lines[0], "THD BEHIND SHOULDER, SPINDLE REVERSE, UPSIDE DOWN TOOL");
  EXPECT_EQ(lines[1], "RIGHT HAND THREADS");
  EXPECT_EQ(lines[2], "PRINT CODE TO FILE = NO");
  // From the thread OD to the spindle speed: the shoulder, then the 60 I.P.M. table.
  std::size_t i = 0;
  while (lines[i] != "THREAD OD? .5") ++i;
  // The limit is 60 inches per minute times 13 threads per inch, 780 R.P.M., so the table opens
  // with 750, the highest row within it. The empty lines are part of the dialog and are compared
  // too.
  const std::vector<std::string> expected = {
      "THREAD OD? .5",
      "",
      "TOTAL LENGTH OF PART? 2",
      "THREAD WILL START .187 PAST END OF PART AT Z- 2.187 ",
      "BE SURE & TURN BACK TO THIS DIM.",
      "",
      "DIA OF SHOULDER TO THD BEHIND (OR LARGEST DIA ON PART)? 1.0",
      "",
      "SHOULDER DIM FROM Z0 (NO -)? .5",
      "",
      "START OF THD FROM Z0 (NO-)? 1",
      "",
      sp(50) + "R.P.M.  =  S.F.M.",
      "MAXIMUM SPINDLE SPEED ALLOWED ==================>  780      102.0955 ",
      "  (AT 60 INCHES PER MINUTE)",
      "  (DUE TO SHORT START LENGTH)",
      sp(51) + "******************",
      sp(50) + " 750       98.16875 ",
      sp(50) + " 500       65.44584 ",
      sp(50) + " 250       32.72292 ",
      sp(50) + " 175       22.90604 ",
      "",
      "SPINDLE SPEED? 600",
  };
  // at() throws if the transcript ends early, and the printed k tells which expected line differs.
  for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(lines.at(i + k), expected[k]) << k;
  EXPECT_EQ(t.con.screen()[0], "DO YOU WANT HARDCOPY (Y/N)? Y");
}

TEST(BehindShoulder, LeftHandDiffersInTheTitleOpeningAndSpindle) {
  ScriptedSession t(run_answers());
  ThreadingVisit v;
  behind_shoulder_thread(t.s, v, Hand::Left);
  EXPECT_FALSE(t.con.answers_left());
  EXPECT_EQ(t.printed_lines(), program("N5(L.H.-BACK-THD-FORWARD-SPINDLE-T0500)", "G97 M13 S 600 "));
  auto lines = split_lines(t.con.transcript());
  EXPECT_EQ(lines[0], "LEFT HAND BEHIND SHOULDER THD, SPINDLE FORWARD, REG TOOL");
  // The left-hand heading has no separate line for the hand, so this line comes one place earlier
  // than in the right-hand run.
  EXPECT_EQ(lines[1], "PRINT CODE TO FILE = NO");
}

// A start is accepted from the shoulder dimension plus .125 upward, here .5 + .125 = .625 with the
// limit itself included. A refusal prints three lines and repeats the question.
TEST(BehindShoulder, ThreadStartMustClearTheToolWidth) {
  struct Case {
    std::vector<std::string> starts;  // typed in turn
    int refusals;
    std::string z;
  };
  // In the third case 0 is asked again without the refusal text, .5 and .6249 are refused, and 1.5
  // passes, so four answers give only two refusals.
  for (const Case& c : {Case{{".625"}, 0, "Z-0.625"}, Case{{".62", ".625"}, 1, "Z-0.625"},
                        Case{{"0", ".5", ".6249", "1.5"}, 2, "Z-1.500"}}) {
    std::vector<std::string> shoulder = {"2", "1.0", ".5"};
    shoulder.insert(shoulder.end(), c.starts.begin(), c.starts.end());
    ScriptedSession t(run_answers(shoulder));
    ThreadingVisit v;
    behind_shoulder_thread(t.s, v, Hand::Right);
    EXPECT_FALSE(t.con.answers_left()) << c.z;
    auto lines = split_lines(t.con.transcript());
    EXPECT_EQ(count_lines(lines, "TO CLOSE TO SHOULDER, PRG ALLOWS .125 FOR TOOL WIDTH "), c.refusals);
    EXPECT_EQ(count_lines(lines, "CENTER OF 60 DEG IS .062, SO MIN DIM IS .126 + SHOULDER Z DIM"), c.refusals);
    EXPECT_EQ(count_lines(lines, "RE ENTER NEW DIM"), c.refusals);
    // Only the thread start is asked again, never the shoulder.
    EXPECT_EQ(count_lines(t.con.prompts(), "SHOULDER DIM FROM Z0 (NO -)"), 1);
    EXPECT_EQ(t.printed_lines().at(9).substr(12, 7), c.z);
  }
}

TEST(BehindShoulder, ShoulderDiameterZeroStartsOverAtThePartLength) {
  // Length 0 is asked again; length 2 is taken, but diameter 0 returns to the length; 1.5 and 1.0
  // are then taken, shoulder dimension 0 is asked again, and .5 and 1 finish. That makes three
  // length prompts and two shoulder prompts.
  ScriptedSession t(run_answers({"0", "2", "0", "1.5", "1.0", "0", ".5", "1"}));
  ThreadingVisit v;
  behind_shoulder_thread(t.s, v, Hand::Right);
  EXPECT_FALSE(t.con.answers_left());
  auto lines = split_lines(t.con.transcript());
  EXPECT_EQ(count_lines(t.con.prompts(), "TOTAL LENGTH OF PART"), 3);
  EXPECT_EQ(count_lines(t.con.prompts(), "SHOULDER DIM FROM Z0 (NO -)"), 2);
  EXPECT_EQ(count_lines(lines, "THREAD WILL START .187 PAST END OF PART AT Z- 2.187 "), 1);
  EXPECT_EQ(count_lines(lines, "THREAD WILL START .187 PAST END OF PART AT Z- 1.687 "), 1);
  // The program must use the second length, 1.5 + .187 = 1.687, with nothing left over from the
  // abandoned 2.
  EXPECT_EQ(t.printed_lines(),
            program("N5 (R.H.-BACK-THD-REVERSE-SPINDLE-T0500)", "G97 M14 S 600 ", "Z- 1.687 "));
}

// Eight threads per inch at 60 inches per minute allow 480 R.P.M., so the 750 and 500 rows drop
// out and 250 comes first under the stars.
TEST(BehindShoulder, CoarseThreadShowsOnlyTheSlowRows) {
  ScriptedSession t(joined({job_and_tool("5"), {"8", "1"}, kShoulder,
                             {"300", "767", "8", "", "271", "", "N"}}));
  ThreadingVisit v;
  behind_shoulder_thread(t.s, v, Hand::Left);
  EXPECT_FALSE(t.con.answers_left());
  auto lines = split_lines(t.con.transcript());
  std::size_t i = 0;
  while (lines[i].rfind("MAXIMUM SPINDLE SPEED ALLOWED", 0) != 0) ++i;
  EXPECT_EQ(lines[i].substr(0, 55), "MAXIMUM SPINDLE SPEED ALLOWED ==================>  480 ");
  EXPECT_EQ(lines[i + 3], sp(51) + "******************");
  EXPECT_EQ(lines[i + 4].substr(0, 56), sp(50) + " 250  ");
  EXPECT_EQ(lines[i + 5].substr(0, 56), sp(50) + " 175  ");
  EXPECT_EQ(lines[i + 6], "");
  EXPECT_TRUE(t.port.bytes.empty());  // "N" at the hardcopy question
}

TEST(BehindShoulder, AnswersAskedAgainStayInTheRun) {
  // "N" at the tool confirmation, an empty tool, an empty first pass, a
  // change of the first pass; then only "Y"/"y"/"YES"/"yes" print.
  struct Case {
    std::string hardcopy;
    bool printed;
  };
  for (const Case& c : {Case{"yes", true}, Case{"YES", true}, Case{"y", true}, Case{"N", false},
                        Case{"", false}, Case{"Yes", false}}) {
    // After the empty first pass comes 150, and "Y" to the change question asks for that amount
    // again, so 167 is what the program must carry. The three tool prompts counted below are those
    // answered 7, empty and 5.
    ScriptedSession t(joined({{"", "7", "N", "", "", "5", ""}, kThread, kShoulder,
                               {"600", "472", "8", "", "", "150", "Y", "167", "", c.hardcopy}}));
    ThreadingVisit v;
    behind_shoulder_thread(t.s, v, Hand::Right);
    EXPECT_FALSE(t.con.answers_left()) << c.hardcopy;
    EXPECT_EQ(count_lines(t.con.prompts(), "TOOL NUMBER (1-8 OR 11-18)"), 3);
    if (!c.printed) {
      EXPECT_TRUE(t.port.bytes.empty()) << c.hardcopy;
      continue;
    }
    EXPECT_EQ(t.printed_lines(), program("N5 (R.H.-BACK-THD-REVERSE-SPINDLE-T0500)", "G97 M14 S 600 "));
  }
}

TEST(BehindShoulderProcess, BothHandsWorkedExample) {
  WorkFolder w;
  w.write("P2FILE.DAT", "2\r\n");  // no codes either way
  // The same answers as run_answers gives, written as raw input lines; an empty line is an answer
  // of its own and can't be dropped.
  const std::string run = "\n5\n\n13\n.5\n2\n1.0\n.5\n1\n600\n472\n8\n\n167\n\nY\n";
  // Choice 4 runs the right hand and 5 the left. After the first printout the program is back at
  // the menu that offers both, so a single 5 starts the second run.
  auto r = w.run("2\n4\n" + run + "5\n" + run + typed({"10", "12", "Y"}));
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.printer,
            printed(program("N5 (R.H.-BACK-THD-REVERSE-SPINDLE-T0500)", "G97 M14 S 600 ")) +
                printed(program("N5(L.H.-BACK-THD-FORWARD-SPINDLE-T0500)", "G97 M13 S 600 ")));
  EXPECT_NE(r.out.find("\nTHREAD WILL START .187 PAST END OF PART AT Z- 2.187 \n"), std::string::npos);
  EXPECT_NE(r.out.find("\n  (AT 60 INCHES PER MINUTE)\n  (DUE TO SHORT START LENGTH)\n"), std::string::npos);
}

}  // namespace
}  // namespace divu
