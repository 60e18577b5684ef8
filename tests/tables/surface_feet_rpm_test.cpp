#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tables_session.h"

namespace divu::testing {
namespace {

const std::vector<std::string> kConversionMenu = {
    "  SURFACE FEET & R.P.M CONVERSION",
    "",
    " SURFACE FEET TO R.P.M ------------> 1",
    "",
    " R.P.M TO SURFACE FEET ------------> 2",
    "",
    " * RETURN TO MAIN MENU * ----------> 3",
    "",
    "",
    "",
    " ENTER CHOICE ??",
};

TEST(SurfaceFeetRpm, MenuAsksAgainOnTheSameScreenAndThreeLeadsToTheTablesMenu) {
  EXPECT_EQ(rows(TablesVisit::screen_after({"3"}), 1, 11), kConversionMenu);

  TablesVisit visit({"3", "4", "", "3", "5"});
  EXPECT_TRUE(visit.run());
  EXPECT_EQ(visit.con.clears, 3);
  const auto& prompts = visit.con.prompts();
  EXPECT_EQ(std::vector<std::string>(prompts.begin() + 1, prompts.begin() + 4),
            std::vector<std::string>(3, " ENTER CHOICE ?"));
}

TEST(SurfaceFeetRpm, SurfaceFeetToRpm) {
  TablesVisit visit({"3", "1", "1", "100"});
  visit.run();
  const auto screen = visit.con.screen();
  EXPECT_EQ(screen[11], "");  // the line of one space
  EXPECT_EQ(screen[12], "");
  EXPECT_EQ(screen[13].rfind(" DIA OF STOCK ?", 0), 0u) << screen[13];
  EXPECT_EQ(screen[14], "");
  EXPECT_EQ(screen[15].rfind(" SURFACE FEET OF STOCK?", 0), 0u) << screen[15];
  EXPECT_EQ(rows(screen, 17, 4), (std::vector<std::string>{"", " CORRECT RPM IS 381.971", "",
                                                           "  HIT ENTER FOR MENU?"}));
}

TEST(SurfaceFeetRpm, RpmToSurfaceFeet) {
  const auto screen = TablesVisit::screen_after({"3", "2", "2", "500"});
  EXPECT_EQ(screen[11], "");
  EXPECT_EQ(screen[12].rfind(" DIA OF STOCK OR CUTTER?", 0), 0u) << screen[12];
  EXPECT_EQ(screen[13], "");
  EXPECT_EQ(screen[14].rfind(" NEAREST RPM ON MACHINE?", 0), 0u) << screen[14];
  EXPECT_EQ(rows(screen, 16, 4), (std::vector<std::string>{"", " SURFACE FEET FOR MACH RPM  261.8",
                                                           "", "  HIT ENTER FOR MENU?"}));
}

TEST(SurfaceFeetRpm, ResultsFollowTheTypedValues) {
  struct Case {
    std::vector<std::string> answers;
    const char* result_line;
  };
  const Case cases[] = {
      {{"3", "1", "-1", "100"}, " CORRECT RPM IS-381.971"},
      {{"3", "1", "2", "0"}, " CORRECT RPM IS 0"},
      {{"3", "2", "0", "500"}, " SURFACE FEET FOR MACH RPM  0"},
      {{"3", "2", "1", "-1000"}, " SURFACE FEET FOR MACH RPM -261.8"},
  };
  for (const auto& c : cases) {
    const auto screen = TablesVisit::screen_after(c.answers);
    EXPECT_NE(std::find(screen.begin(), screen.end(), c.result_line), screen.end())
        << c.result_line;
  }
}

TEST(SurfaceFeetRpm, ZeroDiameterIsAskedAgainRatherThanDividedBy) {
  TablesVisit visit({"3", "1", "0", "", "1", "100"});
  visit.run();
  const auto& prompts = visit.con.prompts();
  EXPECT_EQ(std::vector<std::string>(prompts.begin() + 2, prompts.begin() + 6),
            (std::vector<std::string>{" DIA OF STOCK ", " DIA OF STOCK ", " DIA OF STOCK ",
                                      " SURFACE FEET OF STOCK"}));
  const auto screen = visit.con.screen();
  EXPECT_NE(std::find(screen.begin(), screen.end(), " CORRECT RPM IS 381.971"), screen.end());
}

TEST(SurfaceFeetRpm, AnyAnswerAfterAResultShowsTheMenuAgain) {
  EXPECT_EQ(rows(TablesVisit::screen_after({"3", "2", "2", "500", "X"}), 1, 11), kConversionMenu);
  EXPECT_EQ(rows(TablesVisit::screen_after({"3", "1", "1", "100", ""}), 1, 11), kConversionMenu);
}

}  // namespace
}  // namespace divu::testing
