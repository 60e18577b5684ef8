#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tables_session.h"

namespace divu::testing {
namespace {

const std::vector<std::string> kTablesMenu = {
    "     MACHINING TABLES MAIN MENU",
    "",
    " MACHINABILITY RATINGS ------------> 1",
    "",
    " WEIGHTS OF MATERIALS -------------> 2",
    "",
    " SURFACE FT/RPM CONVERSION --------> 3",
    "",
    " THREAD TABLES MAIN MENU ----------> 4",
    "",
    " ****** RETURN TO FANUC ********---> 5",
    "",
    "   CHOOSE FROM ABOVE ??",
};

// The menu as it stands once the machinist has typed `answer` at it.
std::vector<std::string> answered(std::vector<std::string> menu, const std::string& answer) {
  menu.back() += " " + answer;
  return menu;
}

TEST(TablesMenu, ShowsItsMenuAndKeepsEachAnswerInTheCallersString) {
  TablesVisit visit({"5"});
  EXPECT_TRUE(visit.run());
  EXPECT_EQ(visit.answer, "5");
  EXPECT_EQ(rows(visit.con.screen(), 1, 13), answered(kTablesMenu, "5"));
}

TEST(TablesMenu, UnlistedAnswersAskAgainOnTheSameScreen) {
  // Whole-string comparison: "01", "1.0" and an empty answer match nothing.
  TablesVisit visit({"", "01", "1.0", "X", "5"});
  EXPECT_TRUE(visit.run());
  EXPECT_EQ(visit.con.clears, 1);
  EXPECT_EQ(visit.con.prompts(), std::vector<std::string>(5, "   CHOOSE FROM ABOVE ?"));
  const auto screen = visit.con.screen();
  EXPECT_EQ(screen[12], "   CHOOSE FROM ABOVE ??");
  EXPECT_EQ(screen[13], "   CHOOSE FROM ABOVE ?? 01");
}

TEST(TablesMenu, SixToNineDrawTheMenuAfresh) {
  TablesVisit visit({"6", "7", "8", "9", "5"});
  EXPECT_TRUE(visit.run());
  EXPECT_EQ(visit.con.clears, 5);
  EXPECT_EQ(rows(visit.con.screen(), 1, 13), answered(kTablesMenu, "5"));
}

const std::vector<std::string> kMachinabilityMenu = {
    "         MACHINABILITY",
    "",
    "    SURFACE CUTTING SPEEDS",
    "",
    " CARBON STEELS --------------------> 1",
    "",
    " ALLOY STEELS ---------------------> 2",
    "",
    " STAINLESS & SUPER ALLOYS ---------> 3",
    "",
    " * RETURN TO MAIN MENU * ----------> 4",
    "",
    "",
    "  ENTER CHOICE ??",
};

TEST(Machinability, MenuAsksAgainOnTheSameScreenAndFourLeadsToTheTablesMenu) {
  EXPECT_EQ(rows(TablesVisit::screen_after({"1"}), 1, 14), kMachinabilityMenu);

  TablesVisit visit({"1", "", "5", "4", "5"});
  EXPECT_TRUE(visit.run());
  EXPECT_EQ(visit.con.clears, 3);  // tables menu, machinability, tables menu again
  EXPECT_EQ(rows(visit.con.screen(), 1, 13), answered(kTablesMenu, "5"));
}

struct SpeedTableCase {
  const char* choice;
  std::size_t row_count;
  std::size_t row_length;
  std::vector<std::string> telling_rows;
};

TEST(Machinability, SpeedTablesLayTheirRowsOutWithHyphensToAFixedLength) {
  const SpeedTableCase cases[] = {
      {"1", 15, 38,
       {" 1015,1020,1137--------------------120", " 1050------------------------------ 90",
        " LEADED AX,AY,AZ,LEDLOY AZ,LALED X-420"}},
      {"2", 18, 37,
       {" 2355 ANNEALED--------------------115", " H-11 ANNEALED-------------------- 49",
        " NITRIDING #3 135 MOD. ANN.------- 76"}},
      {"3", 14, 37,
       {" 302,304,304L,316----------------- 75", " HASTELLOY X---------------------- 32",
        " MARAGING 18NI 250---------------- 50"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choice);
    const auto screen = TablesVisit::screen_after({"1", c.choice});
    EXPECT_EQ(rows(screen, 1, 4),
              (std::vector<std::string>{" APPROX. SPEEDS FOR HIGH SPEED TOOLS", "",
                                        " GRADE                    SURFACE F/P/M", ""}));
    const auto table = rows(screen, 5, static_cast<int>(c.row_count));
    for (const auto& row : table) EXPECT_EQ(row.size(), c.row_length) << row;
    EXPECT_EQ(table.front(), c.telling_rows.front());
    EXPECT_EQ(table.back(), c.telling_rows.back());
    for (const auto& telling : c.telling_rows) {
      EXPECT_NE(std::find(table.begin(), table.end(), telling), table.end()) << telling;
    }
    EXPECT_EQ(screen[4 + c.row_count], "");
    EXPECT_EQ(screen[5 + c.row_count], "  HIT ENTER FOR MENU?");
  }
}

TEST(Machinability, AnyAnswerAtATableShowsTheMachinabilityMenuAgain) {
  for (const char* typed : {"", "ANYTHING", "4"}) {
    const auto screen = TablesVisit::screen_after({"1", "2", typed});
    EXPECT_EQ(rows(screen, 1, 14), kMachinabilityMenu) << typed;
  }
}

}  // namespace
}  // namespace divu::testing
