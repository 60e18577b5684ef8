#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tables/thread_limits.h"
#include "tables_session.h"

namespace divu::testing {
namespace {

// Code page 437 double-line box characters, as the screen keeps them.
const std::string TL = "\xC9", TR = "\xBB", BL = "\xC8", BR = "\xBC", H = "\xCD", V = "\xBA";

std::string times(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// A row inside the outer frame, with text from column 24.
std::string menu_row(const std::string& text) {
  return V + std::string(22, ' ') + text + std::string(77 - 22 - text.size(), ' ') + V;
}

std::vector<std::string> thread_table_menu_screen() {
  std::vector<std::string> s(25);
  s[0] = TL + times(H, 77) + TR;
  for (int r = 2; r <= 20; ++r) s[r - 1] = V + std::string(77, ' ') + V;
  s[1] = menu_row("  ----- THREAD TABLE MENU -----         ");
  s[3] = menu_row("FORMING TAP DRILL SIZES ========> 1");
  s[5] = menu_row("EXTERNAL THREAD TOLERANCE (2A) => 2");
  s[7] = menu_row("EXTERNAL THREAD TOLERANCE (3A) => 3");
  s[9] = menu_row("RETURN TO (FANUC)===============> 4");
  // The inner frame, rows 15 to 21 and columns 8 to 72, shares the bottom row.
  s[14] = V + std::string(6, ' ') + TL + times(H, 63) + TR + std::string(6, ' ') + V;
  for (int r = 16; r <= 20; ++r) {
    s[r - 1] = V + std::string(6, ' ') + V + std::string(63, ' ') + V + std::string(6, ' ') + V;
  }
  s[20] = BL + times(H, 6) + BL + times(H, 63) + BR + times(H, 6) + BR;
  s[23] = std::string(21, ' ') + " MAKE YOUR CHOICE & HIT ENTER?";
  return s;
}

TEST(ThreadTables, MenuInTwoDoubleLineFrames) {
  const auto screen = TablesVisit::screen_after({"4"});
  EXPECT_EQ(screen[0].substr(0, 1), "\xC9");  // the top left corner
  EXPECT_EQ(screen, thread_table_menu_screen());
}

TEST(ThreadTables, UnlistedAnswersAskAgainAndFourGoesStraightToTheMainMenu) {
  TablesVisit visit({"4", "", "5", "M", "4"});
  EXPECT_TRUE(visit.run());
  EXPECT_EQ(visit.con.clears, 2);  // tables menu and thread table menu only
  EXPECT_EQ(visit.con.prompts(),
            (std::vector<std::string>{"   CHOOSE FROM ABOVE ?", " MAKE YOUR CHOICE & HIT ENTER",
                                      " MAKE YOUR CHOICE & HIT ENTER", " MAKE YOUR CHOICE & HIT ENTER",
                                      " MAKE YOUR CHOICE & HIT ENTER"}));
  EXPECT_EQ(visit.con.screen()[20], thread_table_menu_screen()[20]);
}

const char* const kTapColumns = "              SIZE  PITCH    75%     65%     55%";
const std::string kTapRule = std::string(13, ' ') + std::string(40, '-');

TEST(ThreadTables, FormingTapSizesOnTwoScreens) {
  const auto first = TablesVisit::screen_after({"4", "1"});
  EXPECT_EQ(first[0], "               HOLE SIZES FOR THREAD-FORMING TAPS");
  EXPECT_EQ(first[1], kTapColumns);
  EXPECT_EQ(first[2], "               0     80     .0539   .0545   .0551");
  EXPECT_EQ(first[13], "               6     32     .1221   .1234   .1250");
  EXPECT_EQ(first[20], "               12    28     .1977   .1992   .2010");
  for (int r = 2; r < 21; ++r) EXPECT_EQ(first[r].size(), 49u) << first[r];
  EXPECT_EQ(first[21], kTapRule);
  EXPECT_EQ(first[22], "                  HIT ENTER TO CONTINUE?");

  const auto second = TablesVisit::screen_after({"4", "1", ""});
  EXPECT_EQ(second[0], "              HOLE SIZES FOR THREAD-FORMING TAPS");
  EXPECT_EQ(second[1], kTapColumns);
  EXPECT_EQ(second[2], "               1/4   20     .2242   .2263   .2288");
  EXPECT_EQ(second[8], "               7/16  14     .4000   .4033   .4069");
  EXPECT_EQ(second[17], "               3/4   16     .7171   .7198   .7231");
  for (int r = 2; r < 18; ++r) EXPECT_EQ(second[r].size(), 49u) << second[r];
  EXPECT_EQ(second[18], kTapRule);
  EXPECT_EQ(second[19], "");
  EXPECT_EQ(second[20], "                    HIT ENTER FOR MENU ?");

  EXPECT_EQ(TablesVisit::screen_after({"4", "1", "", "X"}), thread_table_menu_screen());
}

std::vector<std::string> class_menu_screen(const std::string& cls) {
  std::vector<std::string> s = {"", "              EXTERNAL THREAD TOLERANCE MENU (" + cls + ")", ""};
  for (const char* range : {"              0 TO 8 ----------------------------> 1",
                            "              10 TO 12 --------------------------> 2",
                            "              1/4 TO 5/16 -----------------------> 3",
                            "              3/8 TO 7/16 -----------------------> 4",
                            "              1/2 TO 9/16 -----------------------> 5",
                            "              5/8 -------------------------------> 6",
                            "              11/16 TO 3/4 ----------------------> 7",
                            "              13/16 TO 7/8 ----------------------> 8",
                            "              15/16 TO 1 ------------------------> 9"}) {
    s.push_back(range);
    s.push_back("");
  }
  s.push_back("              ***  RETURN TO MAIN MENU *** ------> M");
  if (cls == "2A") s.push_back("");
  s.push_back("                    CHOOSE FROM ABOVE  ?");
  s.resize(25);
  return s;
}

TEST(ThreadTables, ClassMenus) {
  EXPECT_EQ(TablesVisit::screen_after({"4", "2"}), class_menu_screen("2A"));
  EXPECT_EQ(TablesVisit::screen_after({"4", "3"}), class_menu_screen("3A"));
}

TEST(ThreadTables, ClassMenuAsksAgainAndMLeadsBackToTheFramedMenu) {
  for (const char* back : {"M", "m"}) {
    TablesVisit visit({"4", "3", "", "0", "10", back});
    visit.run();
    EXPECT_EQ(visit.con.clears, 4) << back;  // tables, thread tables, class, thread tables
    EXPECT_EQ(visit.con.screen(), thread_table_menu_screen()) << back;
  }
}

const char* const kSmallHeader[] = {"             THD     MAJOR-DIA.    PITCH--DIA. MINOR",
                                    "             SIZE    MAX.  MIN.    MAX.   MIN.  DIA."};
const char* const kLargeHeader[] = {"             THD      MAJOR-DIA.   PITCH--DIA. MINOR",
                                    "             SIZE     MAX.  MIN.   MAX.   MIN.  DIA."};

// The rows of one range screen, between its header and the blank line.
std::vector<std::string> range_rows(const char* cls_choice, int screen_number) {
  const auto screen =
      TablesVisit::screen_after({"4", cls_choice, std::to_string(screen_number)});
  const int first = screen_number >= 7 ? 4 : 3;
  std::vector<std::string> found;
  for (int r = first; r < 25 && !screen[r].empty(); ++r) found.push_back(screen[r]);
  return found;
}

TEST(ThreadTables, RangeScreenLayout) {
  const auto small = TablesVisit::screen_after({"4", "2", "1"});
  EXPECT_EQ(small[0], "                 EXTERNAL THREAD TABLE CLASS 2A");
  EXPECT_EQ(small[1], kSmallHeader[0]);
  EXPECT_EQ(small[2], kSmallHeader[1]);
  EXPECT_EQ(small[3], "             0-80   .0595 .0563   .0514  .0496 .0442");
  EXPECT_EQ(small[18], "");
  EXPECT_EQ(small[19], "                 HIT ENTER TO RETURN TO MENU ?");

  const auto large = TablesVisit::screen_after({"4", "3", "9"});
  EXPECT_EQ(large[0], "                 EXTERNAL THREAD TABLE CLASS 3A");
  EXPECT_EQ(large[1], "");
  EXPECT_EQ(large[2], kLargeHeader[0]);
  EXPECT_EQ(large[3], kLargeHeader[1]);
  EXPECT_EQ(large[4], "             15/16-12.9375 .9261  .8834  .8792 .8353");
}

TEST(ThreadTables, RowCountsOfEveryRangeScreen) {
  const std::size_t class_2a[] = {15, 14, 18, 18, 19, 10, 16, 16, 16};
  const std::size_t class_3a[] = {15, 5, 8, 10, 13, 8, 12, 12, 12};
  for (int screen = 1; screen <= 9; ++screen) {
    SCOPED_TRACE(screen);
    const auto rows_2a = range_rows("2", screen);
    const auto rows_3a = range_rows("3", screen);
    EXPECT_EQ(rows_2a.size(), class_2a[screen - 1]);
    EXPECT_EQ(rows_3a.size(), class_3a[screen - 1]);
    for (const auto& row : rows_2a) EXPECT_EQ(row.size(), 52u) << row;
    for (const auto& row : rows_3a) EXPECT_EQ(row.size(), 52u) << row;
  }
  EXPECT_EQ(class_2a_limits().size(), 142u);
  EXPECT_EQ(class_3a_limits().size(), 95u);
  EXPECT_EQ(range_rows("3", 2),
            (std::vector<std::string>{"             10-24  .1900 .1828   .1629  .1604 .1389",
                                      "             10-32  .1900 .1840   .1697  .1674 .1517",
                                      "             12-24  .2160 .2088   .1889  .1864 .1649",
                                      "             12-28  .2160 .2095   .1928  .1904 .1722",
                                      "             12-32  .2160 .2100   .1957  .1934 .1777"}));
}

TEST(ThreadTables, TellingRows) {
  struct Case {
    const char* cls;
    int screen;
    const char* row;
  };
  const Case cases[] = {
      {"2", 1, "             0-80   .0595 .0563   .0514  .0496 .0442"},
      {"2", 3, "             1/4-20 .2489 .2408   .2164  .2127 .1876"},
      {"2", 3, "             5/16-18.3113 .3026   .2752  .2712 .2431"},
      {"2", 4, "             .390-27.3889 .3822   .3648  .3612 .3435"},
      {"2", 7, "             11/16-12.6859 .6745  .6318  .6264 .5837"},
      {"2", 7, "             3/4-10  .7482 .7353  .6832  .6773 .6255"},
      {"2", 9, "               1-8   .9980 .9830  .9168  .9100 .8446"},
      {"3", 3, "             1/4-20 .2500 .2419   .2175  .2147 .1887"},
      {"3", 9, "               1-8  1.0000 .9850  .9188  .9137 .8466"},
      // Number 1 screws stay at column 14 on the small-size screen.
      {"2", 1, "             1-64   .0724 .0686   .0623  .0603 .0532"},
  };
  for (const auto& c : cases) {
    const auto found = range_rows(c.cls, c.screen);
    EXPECT_NE(std::find(found.begin(), found.end(), c.row), found.end()) << c.row;
  }
}

TEST(ThreadTables, AnyAnswerAtARangeScreenShowsTheClassMenuAgain) {
  EXPECT_EQ(TablesVisit::screen_after({"4", "2", "5", "ANY"}), class_menu_screen("2A"));
}

TEST(ThreadTables, ChartDecimals) {
  EXPECT_EQ(chart_decimal(442), ".0442");
  EXPECT_EQ(chart_decimal(9980), ".9980");
  EXPECT_EQ(chart_decimal(10000), "1.0000");
}

}  // namespace
}  // namespace divu::testing
