/*
 * Checks the questions that turn thread size into speed limit, depth, number of passes and first
 * pass, without the rest of the threading dialog. plan_od_passes asks for everything itself;
 * plan_id_passes expects count and diameter in ThreadValues and pitch_and_speed_limit to have run,
 * with the speed cap applied before it where one is wanted. The two differ in wording, in what a
 * change of passes asks again and in how the first pass is stored, so each has its own cases.
 */
#include "threading/pass_planning.h"

#include <gtest/gtest.h>

#include "testing/scripted_console.h"
#include "thread_script.h"

namespace divu {
namespace {

using testing::sp;

using testing::count_lines;
using testing::kOdPlan;
using testing::split_lines;

TEST(OdPassPlanning, WorkedExampleScreensAndValues) {
  ScriptedConsole con(kOdPlan);
  ThreadValues v;
  plan_od_passes(con, v);
  EXPECT_FALSE(con.answers_left());

  // The whole transcript is compared, so a changed space or empty line fails. The limit is 120 *
  // 13 = 1560, and the table starts at 1500. Each first cut is the depth over the square root of
  // the passes: .0472 / 2 = .0236 for 4 and .0472 / sqrt(8) = .0167 for 8.
  const std::vector<std::string> expected = {
      "",
      "THREADS PER INCH? 13",
      "",
      "THREAD OD? .5",
      "",
      sp(50) + "R.P.M.  =  S.F.M.",
      "MAXIMUM SPINDLE SPEED ALLOWED ==================>  1560      204.191 ",
      "  (AT 120 INCHES PER MINUTE)",
      sp(51) + "******************",
      sp(50) + " 1500      196.3375 ",
      sp(50) + " 1000      130.8917 ",
      sp(50) + " 750       98.16875 ",
      sp(50) + " 500       65.44584 ",
      sp(50) + " 250       32.72292 ",
      sp(50) + " 175       22.90604 ",
      "",
      "SPINDLE SPEED? 600",
      " .4056261 ",
      "THREAD DEPTH =>.0472",
      "THREAD DEPTH *( NO DECIMALS )*? 472",
      sp(44) + "# PASSES   =  FIRST CUT",
      sp(47) + " 4" + sp(11) + ".0236",
      sp(47) + " 5" + sp(11) + ".0211",
      sp(47) + " 6" + sp(11) + ".0193",
      sp(47) + " 7" + sp(11) + ".0178",
      sp(47) + " 8" + sp(11) + ".0167",
      sp(47) + " 9" + sp(11) + ".0157",
      sp(47) + "10" + sp(11) + ".0149",
      sp(47) + "11" + sp(11) + ".0142",
      sp(47) + "12" + sp(11) + ".0136",
      "TOTAL DEPTH OF THREAD   .0472",
      "NUMBER OF PASSES REQUIRED  9.538462 ",
      "ENTER NUMBER OF PASSES WANTED ? 8",
      "FIRST DEPTH OF CUT WILL BE ===>    .0167",
      "WANT TO CHANGE IT (Y/N) ? ",
      " ENTER AMOUNT OF FIRST PASS *( NO DECIMAL POINT )*? 167",
      "WANT TO CHANGE IT (Y/N) ? ",
  };
  EXPECT_EQ(split_lines(con.transcript()), expected);
  EXPECT_EQ(con.clears, 2);

  EXPECT_FLOAT_EQ(v.pitch, 1.0f / 13);
  EXPECT_EQ(v.speed_limit, 1560);
  EXPECT_EQ(v.spindle_speed, 600);
  // Compared exactly, so the code has to do the same float division; the rounded .0472 on the
  // screen and the typed 472 don't replace this value.
  EXPECT_EQ(v.thread_depth, 0.61343f / 13);
  EXPECT_EQ(v.start_clearance, 0.375f);
  EXPECT_EQ(v.passes_wanted, 8);
  EXPECT_EQ(v.depth_digits, "472");
  // The outside-diameter plan stores the "Q" with the digits, ready for the program line.
  EXPECT_EQ(v.first_pass_digits, "Q167");
}

TEST(OdPassPlanning, ZeroAnswersAskAgainAfterTheirEmptyLine) {
  // Empty and 0 are both turned down for the thread count, the OD, the speed and the number of
  // passes. The other two empty answers reply to the change questions and are accepted.
  ScriptedConsole con({"", "13", "0", ".5", "", "600", "472", "0", "8", "", "167", ""});
  ThreadValues v;
  plan_od_passes(con, v);
  EXPECT_FALSE(con.answers_left());
  auto lines = split_lines(con.transcript());
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "THREADS PER INCH? ");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "THREADS PER INCH? 13");
  EXPECT_EQ(count_lines(lines, "ENTER NUMBER OF PASSES WANTED ? 0"), 1);
  EXPECT_EQ(v.passes_wanted, 8);
}

// Which rows the speed-limit table shows, and the start clearance.
TEST(PassPlanning, SpeedLimitRowsAndStartClearance) {
  struct Case {
    bool id;
    std::string count, od;
    float limit;
    std::string first_row, last_row;
    float clearance;
  };
  // A row shows when it isn't above the limit, and equality counts: the capped 3000 still shows
  // 3000. 40 threads per inch would allow 120 * 40 = 4800, which the inside-diameter cap brings
  // down. Clearance is four pitches but at least .375, so 8 gives .5, 10 gives .4 and 24 stays at
  // .375.
  const Case cases[] = {
      {false, "24", ".25", 2880, " 2500 ", " 175 ", 0.375f},
      {false, "8", "1", 960, " 750 ", " 175 ", 0.5f},
      {false, "10", "1", 1200, " 1000 ", " 175 ", 0.4f},
      {false, "40", ".25", 4800, " 4500 ", " 175 ", 0.375f},
      {true, "40", ".25", 3000, " 3000 ", " 175 ", 0.375f},
  };
  for (const Case& c : cases) {
    ScriptedConsole con;
    ThreadValues v;
    if (c.id) {
      v.thread_count = std::stof(c.count);
      v.thread_diameter = std::stof(c.od);
      // The order matters: the limit comes from count and diameter, the cap can only lower a limit
      // already worked out, and the plan then shows it.
      pitch_and_speed_limit(v, 120);
      cap_speed_limit(v, kIdSpeedCap);
      // One answer fewer than for the outside diameter, because this plan has no change question
      // after the first pass.
      con.add_answers({"600", "100", "8", "", "50"});
      plan_id_passes(con, v, 0);
    } else {
      con.add_answers({c.count, c.od, "600", "100", "8", "", "50", ""});
      plan_od_passes(con, v);
    }
    EXPECT_FALSE(con.answers_left()) << c.count;
    EXPECT_EQ(v.speed_limit, c.limit) << c.count;
    EXPECT_FLOAT_EQ(v.start_clearance, c.clearance) << c.count;
    auto lines = split_lines(con.transcript());
    std::size_t stars = 0;
    while (lines[stars] != sp(51) + "******************") ++stars;
    // Every row is indented by 50 spaces, so its speed starts at column 50; comparing only the
    // length of the expected text leaves the S.F.M. column out.
    EXPECT_EQ(lines[stars + 1].substr(50, c.first_row.size()), c.first_row) << c.count;
    std::size_t last = stars + 1;
    while (lines[last + 1].rfind(sp(50) + " ", 0) == 0) ++last;
    EXPECT_EQ(lines[last].substr(50, c.last_row.size()), c.last_row) << c.count;
  }
}

TEST(OdPassPlanning, DepthDigitsRefuseAPointInTheFirstTwoPlaces) {
  struct Case {
    std::string answer;
    bool refused;
  };
  // Only the first two characters are looked at: the point in "47.2" is in the third place and
  // gets through, while ".0472" and "0.0472" are refused. An accepted answer is kept as typed,
  // leading zero and point included.
  for (const Case& c : {Case{"0472", false}, Case{"472", false}, Case{"47.2", false},
                        Case{".0472", true}, Case{"0.0472", true}}) {
    ScriptedConsole con({"13", ".5", "600", c.answer, "472", "8", "", "167", ""});
    ThreadValues v;
    plan_od_passes(con, v);
    auto lines = split_lines(con.transcript());
    EXPECT_EQ(count_lines(lines, "NO DECIMALS !"), c.refused ? 1 : 0) << c.answer;
    EXPECT_EQ(v.depth_digits, c.refused ? "472" : c.answer) << c.answer;
    // An accepted answer leaves the spare "472" for the passes prompt, which takes it.
    if (!c.refused) {
      // The rest of the script still fits after the shift: 8 counts as no at the change question,
      // the empty answer makes the first pass ask again, and 167 is taken.
      EXPECT_EQ(v.passes_wanted, 472) << c.answer;
    }
  }
}

TEST(OdPassPlanning, EmptyDigitAnswersAskAgainAndFirstPassGetsOneQ) {
  // The empty depth is asked again; "Y" after 8 passes returns to the table, where 6 is taken. The
  // first pass then turns down an empty answer and ".167", takes 167, and "y" asks for it once
  // more, giving 150.
  ScriptedConsole con({"13", ".5", "600", "", "472", "8", "Y", "6", "", "", ".167", "167", "y",
                       "150", ""});
  ThreadValues v;
  plan_od_passes(con, v);
  EXPECT_FALSE(con.answers_left());
  auto lines = split_lines(con.transcript());
  EXPECT_EQ(count_lines(lines, "THREAD DEPTH *( NO DECIMALS )*? "), 1);
  EXPECT_EQ(count_lines(lines, " ENTER AMOUNT OF FIRST PASS *( NO DECIMAL POINT )*? "), 1);
  EXPECT_EQ(count_lines(lines, "NO DECIMAL PLACES !"), 1);
  // The change question goes back to the table without asking the depth again.
  EXPECT_EQ(count_lines(lines, sp(44) + "# PASSES   =  FIRST CUT"), 2);
  EXPECT_EQ(count_lines(lines, "THREAD DEPTH *( NO DECIMALS )*? 472"), 1);
  EXPECT_EQ(v.passes_wanted, 6);
  // The "Q" is put on the digits last typed, so going round twice gives neither "QQ150" nor a
  // trace of 167.
  EXPECT_EQ(v.first_pass_digits, "Q150");
}

TEST(OdPassPlanning, OnlyYAndSmallYChange) {
  // "YES" and "yes" count as no here, so the table appears once and 167 stands.
  ScriptedConsole con({"13", ".5", "600", "472", "8", "YES", "167", "yes"});
  ThreadValues v;
  plan_od_passes(con, v);
  EXPECT_FALSE(con.answers_left());
  EXPECT_EQ(count_lines(split_lines(con.transcript()), sp(44) + "# PASSES   =  FIRST CUT"), 1);
  EXPECT_EQ(v.first_pass_digits, "Q167");
}

TEST(IdPassPlanning, OrderMessagesAndChangeAsksTheDepthAgain) {
  // In turn: speed empty then 600, depth .0416 refused then 416, passes 0 then 8, and "y" to
  // change. Depth is then asked again, 417, followed by 7 passes, an empty answer that keeps the
  // cut, and a first pass turned down twice before 147.
  ScriptedConsole con({"", "600", ".0416", "416", "0", "8", "y", "417", "7", "", "", ".147", "147"});
  ThreadValues v;
  v.thread_count = 13;
  v.thread_diameter = 0.75f;
  pitch_and_speed_limit(v, 120);
  cap_speed_limit(v, kIdSpeedCap);
  plan_id_passes(con, v, 0);
  EXPECT_FALSE(con.answers_left());

  auto lines = split_lines(con.transcript());
  // An empty speed is asked again after its empty line; nothing is shown
  // between the speed and the passes table.
  std::size_t i = 0;
  while (lines[i] != "SPINDLE SPEED? ") ++i;
  EXPECT_EQ(lines[i + 1], "");
  EXPECT_EQ(lines[i + 2], "SPINDLE SPEED? 600");
  EXPECT_EQ(lines[i + 3], sp(44) + "# PASSES   =  FIRST CUT");
  EXPECT_EQ(lines[i + 13], "TOTAL DEPTH OF THREAD   .0416");
  EXPECT_EQ(lines[i + 14], "THREAD DEPTH *(NO DECIMALS)*? .0416");
  // The next prompt follows directly, so a depth with a point is refused without a message. The
  // one "NO DECIMALS " counted below therefore comes from the first pass ".147".
  EXPECT_EQ(lines[i + 15], "THREAD DEPTH *(NO DECIMALS)*? 416");
  EXPECT_EQ(lines[i + 16], "NUMBER OF PASSES REQUIRED  9.538462 ");
  EXPECT_EQ(lines[i + 17], "ENTER NUMBER OF PASSES WANTED ? 0");
  EXPECT_EQ(lines[i + 18], "ENTER NUMBER OF PASSES WANTED ? 8");
  EXPECT_EQ(lines[i + 19],
            "FIRST DEPTH OF CUT WILL BE ================================>.0147");
  EXPECT_EQ(count_lines(lines, "NO DECIMALS !"), 0);
  EXPECT_EQ(count_lines(lines, "NO DECIMALS "), 1);
  EXPECT_EQ(count_lines(lines, "THREAD DEPTH *(NO DECIMALS)*? 417"), 1);

  // The calculated depth stays as it was although 417 was typed; the typed digits are kept apart
  // in depth_digits.
  EXPECT_EQ(v.thread_depth, 0.54127f / 13);
  EXPECT_EQ(v.depth_digits, "417");
  EXPECT_EQ(v.passes_wanted, 7);
  EXPECT_EQ(v.first_pass_digits, "147");  // no "Q": the ID block writes its own
}

TEST(IdPassPlanning, SpecialThreadDepthFromTheMinorDiameter) {
  ScriptedConsole con({"600", "500", "8", "", "170"});
  ThreadValues v;
  v.thread_count = 13;
  v.thread_diameter = 0.75f;
  pitch_and_speed_limit(v, 120);
  // The last argument is the minor diameter of a special thread, and 0 asks for the regular depth.
  // With .65 the depth is (.75 - .65) / 2 = .05, and the typed 500 doesn't change it.
  plan_id_passes(con, v, 0.65f);
  EXPECT_FLOAT_EQ(v.thread_depth, 0.05f);
  EXPECT_FLOAT_EQ(v.minor_diameter, 0.65f);
}

}  // namespace
}  // namespace divu
