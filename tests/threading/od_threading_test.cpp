/*
 * Drives the outside-diameter threading dialog for straight and pipe threads and checks the
 * printed program and the questions asked. A straight thread takes its sizes from kOdPlan and then
 * needs a length and a start offset; a pipe thread takes them from a menu and skips those
 * questions. The continuation entry starts at the pipe menu with a tool and pipe mark already in
 * the visit. Cases that call the dialog twice on one visit check which of these values last until
 * the next run.
 */
#include "threading/od_threading.h"

#include <gtest/gtest.h>

#include "support/scripted_session.h"
#include "thread_script.h"

namespace divu {
namespace {

using testing::joined;
using testing::count_lines;
using testing::job_and_tool;
using testing::kOdPlan;
using testing::ScriptedSession;
using testing::split_lines;

// The first two go between the two G76 lines and the third after the second G76 line, so the order
// in the array matters.
const std::string kG76Comments[] = {
    "(Pxx=SPRING-PASSES.P--xx=PULL-OFF-DIS.P----xx=COMP-ANGLE)",
    "(Q=MIN-PASS-DEPTH.R=FINISH-PASS-AMOUNT)",
    "(X=ROOT-DIA-Z=LENGTH-P=SINGLEDEPTH-Q=1STPASSDEPTH-R=TAPER)",
};

// Position and thread cut are the lines that depend on the sizes; the rest is fixed for tool 5 at
// 600 R.P.M. The result has 11 lines, with the position at index 4 and the thread cut at index 8,
// which other cases rely on.
std::vector<std::string> straight_program(const std::string& position, const std::string& g76) {
  return {"N5 (-THD-OD-CUT-T0500)",
          "G97 M13 S 600 ",
          "M98 P1 ",
          "  T0505",
          position,
          "/G76 P010055 Q0015 R.0004",
          kG76Comments[0],
          kG76Comments[1],
          g76,
          kG76Comments[2],
          "M98 P2 "};
}

TEST(OdThreading, WorkedExampleStraightThread) {
  ScriptedSession t(joined({job_and_tool("5"), {"N"}, kOdPlan, {"1", "", "Y"}}));
  ThreadingVisit v;
  od_threading(t.s, v);
  EXPECT_FALSE(t.con.answers_left());
  // No setup codes and no header, whatever the print-to-file flag.
  EXPECT_EQ(t.printed_lines(),
            straight_program("X 0.624 Z   0.375",
                             "/G76X 0.4056Z-1.000 P 472   Q167 R-.0 F  0.076923"));
  auto lines = split_lines(t.con.transcript());
  EXPECT_EQ(lines[0], "AUOTMATIC THREADING CYCLE CONTROL IN (G90) ABSOLUTE MODE");
  EXPECT_EQ(lines[1], "            OD THREADS PLUNGE CUT");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "PRINT CODE TO FILE = NO");
  EXPECT_EQ(count_lines(lines, "(IF THREAD LENGTH STARTS PAST THE PART FACE (0) ENTER DISTANCE)"), 1);
  EXPECT_EQ(count_lines(lines, "IN INCREMENTAL AMOUNT (NOT - OR +) IF NOT HIT ENTER ? "), 1);
  EXPECT_EQ(t.con.screen()[0], "DO YOU WANT HARDCOPY (Y/N)? Y");
}

TEST(OdThreading, StartOffsetWritesTheTwoLineForm) {
  struct Case {
    std::string offset, x_line, z_line;
  };
  // The offset is taken off the .375 clearance: .25 leaves 0.125, and .5 gives -.125, past the
  // face into the part. The sign uses the place of the leading zero, so both Z lines keep the same
  // width.
  for (const Case& c : {Case{".25", "X 0.6240", "Z 0.125" + std::string(11, ' ')},
                        Case{".5", "X 0.6240", "Z -.125" + std::string(11, ' ')}}) {
    ScriptedSession t(joined({job_and_tool("5"), {"N"}, kOdPlan, {"1", c.offset, "yes"}}));
    ThreadingVisit v;
    od_threading(t.s, v);
    auto printed = t.printed_lines();
    // X and Z on lines of their own make the program 12 lines instead of 11 and move what follows
    // down by one. ASSERT stops here on a wrong size, before the indexes below are used.
    ASSERT_EQ(printed.size(), 12u) << c.offset;
    EXPECT_EQ(printed[4], c.x_line);
    EXPECT_EQ(printed[5], c.z_line);
    EXPECT_EQ(printed[6], "/G76 P010055 Q0015 R.0004");
  }
}

TEST(OdThreading, CoarseThreadOnALargerDiameter) {
  ScriptedSession t(joined({job_and_tool("5"), {"N", "8", "1", "600", "767", "8", "", "271", "",
                                                  "1", "", "Y"}}));
  ThreadingVisit v;
  od_threading(t.s, v);
  // The clearance is four pitches when that is more than .375. Eight threads per inch give 4 / 8 =
  // .5, while 13 give .308 and stay at .375. X is again the OD plus .124.
  EXPECT_EQ(t.printed_lines()[4], "X 1.124 Z   0.500");
}

TEST(OdThreading, HardcopyAnswers) {
  struct Case {
    std::string answer;
    bool printed;
  };
  for (const Case& c : {Case{"Y", true}, Case{"y", true}, Case{"YES", true}, Case{"yes", true},
                        Case{"N", false}, Case{"", false}, Case{"Yes", false}}) {
    ScriptedSession t(joined({job_and_tool("5"), {"N"}, kOdPlan, {"1", "", c.answer}}));
    ThreadingVisit v;
    od_threading(t.s, v);
    EXPECT_EQ(!t.port.bytes.empty(), c.printed) << c.answer;
  }
}

TEST(OdThreading, OnlyYMeansAPipeThread) {
  // This question takes one letter only, unlike the hardcopy question, where "YES" and "yes"
  // count. If "YES" meant a pipe thread here, the 13 that opens kOdPlan would go to the size menu
  // and the script would no longer fit.
  for (std::string answer : {"YES", "yes", "", "N"}) {
    ScriptedSession t(joined({job_and_tool("5"), {answer}, kOdPlan, {"1", "", "Y"}}));
    ThreadingVisit v;
    od_threading(t.s, v);
    EXPECT_FALSE(t.con.answers_left()) << answer;
    EXPECT_EQ(t.printed_lines()[0], "N5 (-THD-OD-CUT-T0500)") << answer;
  }
}

TEST(OdThreading, EmptyOrLongToolAnswersAskAgain) {
  // The empty tool and the three-character "118" are both turned down, and 13 is accepted. The
  // count below matches the prompt line with nothing typed after it, so it finds only the empty
  // answer.
  ScriptedSession t(joined({{"", "", "", "118", "", "13", ""}, {"N"}, kOdPlan, {"1", "", "Y"}}));
  ThreadingVisit v;
  od_threading(t.s, v);
  EXPECT_FALSE(t.con.answers_left());
  EXPECT_EQ(count_lines(split_lines(t.con.transcript()), "TOOL NUMBER (1-8 OR 11-18)? "), 1);
  auto printed = t.printed_lines();
  EXPECT_EQ(printed[0], "N13 (-THD-OD-CUT-T1300)");
  // For 13 the first pair of digits is the number less 10 and the second pair the number itself,
  // giving T0313; tool 5 gives T0505.
  EXPECT_EQ(printed[3], "  T0313");
}

TEST(OdThreading, ZeroThreadLengthAsksAgain) {
  // Empty and 0 both repeat the length question. The empty answer after the 1 belongs to the start
  // offset, where it is allowed and means no offset.
  ScriptedSession t(joined({job_and_tool("5"), {"N"}, kOdPlan, {"", "0", "1", "", "Y"}}));
  ThreadingVisit v;
  od_threading(t.s, v);
  EXPECT_FALSE(t.con.answers_left());
  EXPECT_EQ(t.printed_lines()[8], "/G76X 0.4056Z-1.000 P 472   Q167 R-.0 F  0.076923");
}

const std::vector<std::string> kPipeMenu = {
    "       OD PIPE THREAD MENU",
    "=====================================",
    " 1/16 X 27 ------------------------> 1",
    "=====================================",
    " 1/8  X 27 ------------------------> 2",
    "=====================================",
    " 1/4  X 18 ------------------------> 3",
    "=====================================",
    " 3/8  X 18 ------------------------> 4",
    "=====================================",
    " 1/2  X 14 ------------------------> 5",
    "=====================================",
    " 3/4  X 14 ------------------------> 6",
    "=====================================",
    " 1 X 11 1/2 -----------------------> 7",
    "=====================================",
};

TEST(OdThreading, PipeSizeFiveWorkedExample) {
  ScriptedSession t(joined({job_and_tool("5"), {"Y", "5", "600", "438", "6", "", "155", "", "Y"}}));
  ThreadingVisit v;
  od_threading(t.s, v);
  EXPECT_FALSE(t.con.answers_left());
  auto printed = t.printed_lines();
  ASSERT_EQ(printed.size(), 11u);
  EXPECT_EQ(printed[0], "N5(1/2 X14-OD-PIPE-THD-T0500)");
  // X less .124 gives the .840 diameter that the menu choice supplied, and .840 less twice .0438
  // is the root diameter .7524 on the next checked line.
  EXPECT_EQ(printed[4], "X 0.964 Z   0.375");
  // The taper runs from Z .375 to Z-0.782, a length of about 1.157, and .036023 over that is close
  // to 1 in 32 on the radius. F is 1 / 14.
  EXPECT_EQ(printed[8], "/G76X 0.7524Z-0.782 P 438   Q155 R-.036023 F  0.071429");
  // Neither the thread length nor the start offset is asked for a pipe thread.
  auto lines = split_lines(t.con.transcript());
  EXPECT_EQ(count_lines(lines, "THREAD LENGTH FROM (FACE OF PART AT 0)? "), 0);
  EXPECT_EQ(count_lines(lines, "IN INCREMENTAL AMOUNT (NOT - OR +) IF NOT HIT ENTER ? "), 0);
  EXPECT_EQ(count_lines(lines, "THREADS PER INCH? "), 0);
}

TEST(OdThreading, PipeSizeMenuAsksAgainForAnUnlistedSize) {
  // 0, 8, -1 and 2.5 are turned down, so only the whole numbers 1 to 7 on the menu remain, and 7
  // is the fifth answer. That is why the accepted prompt is found four lines below the first, with
  // no message or empty line between them.
  ScriptedSession t(joined({job_and_tool("5"), {"y", "0", "8", "-1", "2.5", "7", "600", "534", "8", "",
                                                  "189", "", "Y"}}));
  ThreadingVisit v;
  od_threading(t.s, v);
  EXPECT_FALSE(t.con.answers_left());
  auto lines = split_lines(t.con.transcript());
  std::size_t i = 0;
  while (lines[i] != kPipeMenu[0]) ++i;
  for (std::size_t k = 0; k < kPipeMenu.size(); ++k) EXPECT_EQ(lines[i + k], kPipeMenu[k]);
  // The list is shown once; only the prompt is asked again.
  EXPECT_EQ(lines[i + kPipeMenu.size()], "CHOOSE SIZE & PRESS ENTER? 0");
  EXPECT_EQ(lines[i + kPipeMenu.size() + 4], "CHOOSE SIZE & PRESS ENTER? 7");
  EXPECT_EQ(count_lines(lines, kPipeMenu[0]), 1);

  auto printed = t.printed_lines();
  EXPECT_EQ(printed[0], "N5(1 X11 1/2-OD-PIPE-THD-T0500)");
  EXPECT_EQ(printed[4], "X 1.439 Z   0.375");
  EXPECT_NE(printed[8].find("Z-0.985"), std::string::npos);
  // The last eight characters are the feed, 1 / 11.5 = .086957, so the half thread in 11 1/2 isn't
  // lost.
  EXPECT_EQ(printed[8].substr(printed[8].size() - 8), "0.086957");
}

// The taper pipe turning hands over with its own tool and the pipe mark set.
TEST(OdThreading, ContinuationWithThePipeMarkGoesStraightToThePipeSizes) {
  // Two full runs that differ in the hardcopy answer, "N" and then "Y". Neither holds job, tool or
  // pipe-thread answers, since the continuation begins at the size menu.
  ScriptedSession t({"5", "600", "438", "6", "", "155", "", "N", "5", "600", "438", "6", "", "155", "",
                     "Y"});
  ThreadingVisit v;
  v.tool = "3";
  v.pipe_mark = 0.6724f;
  od_threading_continuation(t.s, v);
  EXPECT_TRUE(t.port.bytes.empty());
  EXPECT_EQ(v.pipe_mark, 0.6724f);  // kept: nothing was printed
  od_threading_continuation(t.s, v);
  EXPECT_FALSE(t.con.answers_left());
  // Printing clears the mark. If it stayed set, a later continuation on this visit would go to the
  // pipe sizes again.
  EXPECT_EQ(v.pipe_mark, 0);
  auto lines = split_lines(t.con.transcript());
  EXPECT_EQ(count_lines(lines, " IS THIS A PIPE THREAD (Y/N)? "), 0);
  EXPECT_EQ(count_lines(lines, "PRINT CODE TO FILE = NO"), 0);
  auto printed = t.printed_lines();
  EXPECT_EQ(printed[0], "N3(1/2 X14-OD-PIPE-THD-T0300)");
  EXPECT_EQ(printed[3], "  T0303");
}

TEST(OdThreading, StraightRunAfterAPipeRunAsksEverythingAgain) {
  // The second run uses the same visit but answers the pipe question with an empty line, so size,
  // length and taper from the first run must not reach its program. Clearing the port in between
  // leaves only the second printout to compare.
  ScriptedSession t(joined({job_and_tool("5"), {"Y", "5", "600", "438", "6", "", "155", "", "Y"},
                             job_and_tool("5"), {""}, kOdPlan, {"1", "", "Y"}}));
  ThreadingVisit v;
  od_threading(t.s, v);
  t.port.bytes.clear();
  od_threading(t.s, v);
  EXPECT_FALSE(t.con.answers_left());
  EXPECT_EQ(t.printed_lines(),
            straight_program("X 0.624 Z   0.375",
                             "/G76X 0.4056Z-1.000 P 472   Q167 R-.0 F  0.076923"));
}

}  // namespace
}  // namespace divu
