/*
 * Checks the material weight and cost screens by feeding scripted answers and comparing the text
 * exactly, blanks and spelling included. Each script is a path through the menus: tables menu,
 * material, shape, sizes, pieces, weight result, cost menu, price, quantity. screen_after gives
 * the screen reached with the answers, while a TablesVisit keeps the prompts, clears and
 * transcript of the whole way. rows takes a first row counted from 1 and a number of rows, whereas
 * screen[n] counts from 0, so row 10 is screen[9].
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tables_session.h"

namespace divu::testing {
namespace {

// Tables menu "2", aluminium, round bar 1 in., 6 in. long, 10 pieces.
const std::vector<std::string> kAluminiumRound = {"2", "1", "1", "1", "6", "10"};

// The answers are taken by value, so a shared prefix such as kAluminiumRound is extended in a copy
// and stays as it is for the next test.
std::vector<std::string> then(std::vector<std::string> answers,
                              const std::vector<std::string>& more) {
  answers.insert(answers.end(), more.begin(), more.end());
  return answers;
}

// The last row ends in two question marks: the prompt itself ends in one, as prompts() shows, and
// the screen adds another.
const std::vector<std::string> kMaterialMenu = {
    " MATERIAL WEIGHT PROGRAM",
    "",
    " ALUMINUM -------------------------> 1",
    "",
    " BRASS ----------------------------> 2",
    "",
    " COPPER ---------------------------> 3",
    "",
    " STEEL ----------------------------> 4",
    "",
    " STAINLESS STEEL (300) ------------> 5",
    "",
    " STAINLESS STEEL (400) ------------> 6",
    "",
    " * RETURN TO MAIN MENU * ----------> 7",
    "",
    " ENTER MATERIAL CHOICE ??",
};

TEST(MaterialWeight, MaterialMenuAsksAgainOnTheSameScreenAndSevenLeadsBack) {
  EXPECT_EQ(rows(TablesVisit::screen_after({"2"}), 1, 17), kMaterialMenu);

  // The empty answer and 8 are refused, 7 goes back and 5 leaves the tables. The tables menu, the
  // material menu and the tables menu again make 3 clears, so a refused answer does not clear.
  // Prompts 1 to 3 are the material choice and prompt 4 is the tables menu's.
  TablesVisit visit({"2", "", "8", "7", "5"});
  EXPECT_TRUE(visit.run());
  EXPECT_EQ(visit.con.clears, 3);
  EXPECT_EQ(visit.con.prompts()[3], " ENTER MATERIAL CHOICE ?");
  EXPECT_EQ(visit.con.prompts()[4], "   CHOOSE FROM ABOVE ?");
}

TEST(MaterialWeight, ShapeMenuShowsTheDensityOfTheChosenMaterial) {
  // The heading changes with the material down to its wording: copper has DENSITY PER/CU IN.,
  // aluminium DENSITY/CU IN. and steel DENSITY PER CU IN.
  const auto screen = TablesVisit::screen_after({"2", "3"});
  EXPECT_EQ(rows(screen, 1, 20), (std::vector<std::string>{
                                     "",
                                     "COPPER DENSITY PER/CU IN.=.324 LBS.",
                                     "",
                                     " ROUND  BARS ----------------------> 1",
                                     "",
                                     " SQUARE BARS ----------------------> 2",
                                     "",
                                     " HEXAGON BARS ---------------------> 3",
                                     "",
                                     " FLATS ----------------------------> 4",
                                     "",
                                     " TUBING ---------------------------> 5",
                                     "",
                                     " CIRCLES --------------------------> 6",
                                     "",
                                     " RINGS ----------------------------> 7",
                                     "",
                                     "",
                                     "",
                                     " ENTER CHOICE OF SHAPE ??",
                                 }));
}

TEST(MaterialWeight, EachShapeAsksForItsOwnSizes) {
  struct Case {
    const char* shape;
    std::vector<std::string> answers;  // sizes, then length for bars, then pieces
    std::vector<std::string> prompts;
  };
  // Shapes 6 and 7 take a thickness in place of a length. The blanks at the end of a prompt differ
  // between shapes and are part of the comparison.
  const Case cases[] = {
      {"1", {"1", "6", "1"}, {" STOCK DIA. ", " LENGTH IN INCHES", " NUMBER OF PCS."}},
      {"4",
       {"1", "2", "6", "1"},
       {" THICKNESS IN IN. ", " WIDTH IN INCHES", " LENGTH IN INCHES", " NUMBER OF PCS."}},
      {"5",
       {"2", ".25", "6", "1"},
       {" OUTSIDE DIAMETER ", " WALL THICKNESS ", " LENGTH IN INCHES", " NUMBER OF PCS."}},
      {"6", {"4", "1", "1"}, {" DIAMETER       ", " THICKNESS      ", " NUMBER OF PCS. "}},
      {"7",
       {"2", "1", ".5", "1"},
       {" OUTSIDE DIAMETER ", " INDSIDE DIAMETER ", " THICKNESS        ",
        " NUMBER OF PCS.   "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shape);
    // Prompts 0, 1 and 2 belong to the answers "2", "4" and the shape, so the sizes start at index
    // 3.
    TablesVisit visit(then({"2", "4", c.shape}, c.answers));
    visit.run();
    const auto& prompts = visit.con.prompts();
    // ASSERT stops the test before the ranges below can run past the end of prompts; the extra 1
    // is the prompt of the result screen.
    ASSERT_GE(prompts.size(), 3 + c.prompts.size() + 1);
    EXPECT_EQ(std::vector<std::string>(prompts.begin() + 3, prompts.begin() + 3 + c.prompts.size()),
              c.prompts);
    EXPECT_EQ(prompts[3 + c.prompts.size()], "HIT ENTER FOR MENU");
  }
}

TEST(MaterialWeight, InputScreenTitleAndNotes) {
  EXPECT_EQ(rows(TablesVisit::screen_after({"2", "4", "1"}), 1, 7),
            (std::vector<std::string>{"", "             ROUND STOCK", "",
                                      " ENTER SIZE IN DECIMALS (NOT FRACTIONS)",
                                      " LENGTH * (ALLOW FOR C/O & FACEING) *", "",
                                      " STOCK DIA. ?"}));
  // Hexagon and the shapes after it leave a line after the title.
  EXPECT_EQ(rows(TablesVisit::screen_after({"2", "4", "3"}), 1, 8),
            (std::vector<std::string>{"", "             HEXAGON STOCK", "", "",
                                      " ENTER SIZE IN DECIMALS (NOT FRACTIONS)",
                                      " LENGTH * (ALLOW FOR C/O & FACEING) *", "",
                                      " STOCK DIA. ?"}));
}

TEST(MaterialWeight, ZeroPiecesAskAgainWithoutALineBetween) {
  // Prompts 3 and 4 are the diameter and thickness; 5 to 7 are the count, asked for 0, for an
  // empty answer and for 2.
  TablesVisit visit({"2", "4", "6", "4", "1", "0", "", "2"});
  visit.run();
  const auto& prompts = visit.con.prompts();
  EXPECT_EQ(std::vector<std::string>(prompts.begin() + 5, prompts.begin() + 8),
            std::vector<std::string>(3, " NUMBER OF PCS. "));
  const auto screen = visit.con.transcript();
  EXPECT_NE(screen.find(" NUMBER OF PCS. ? 0\n NUMBER OF PCS. ? \n NUMBER OF PCS. ? 2\n"),
            std::string::npos)
      << screen;
}

TEST(MaterialWeight, ResultScreenOfTheAluminiumBar) {
  // 10 pieces of 6 in. make 60 in., that is 5.00 ft, and 5 / 12 rounds to 0.42 bars of 12 ft.
  EXPECT_EQ(rows(TablesVisit::screen_after(kAluminiumRound), 1, 19),
            (std::vector<std::string>{
                "",
                "ALUMINUM DENSITY/CU IN.=.098 LBS.",
                "",
                "SHAPE OF STOCK       ROUND",
                "",
                "DIA. OF STOCK        1",
                "",
                "LENGTH IN INCHES     6",
                "",
                "NUMBER OF PCS.       10",
                "",
                "NUMBER 12 FT BARS     0.42",
                "",
                "NUMBER OF FEET        5.00",
                "",
                "TOTAL APPROX WEIGHT  4.626755 LBS.",
                "",
                " * USE (PRINT SCREEN KEY) FOR HARDCOPY",
                "HIT ENTER FOR MENU?",
            }));
}

TEST(MaterialWeight, ResultScreenOfARingHasNoBarLines) {
  // A ring has no length, so the rows for bars and feet drop out; unlike the bar's result, there
  // is a blank row before the final prompt.
  EXPECT_EQ(rows(TablesVisit::screen_after({"2", "4", "7", "2", "1", ".5", "1"}), 1, 18),
            (std::vector<std::string>{
                "",
                "STEEL DENSITY PER CU IN.=.2836 LBS.",
                "",
                "SHAPE OF STOCK       RINGS",
                "",
                "OUTSIDE DIAMETER     2",
                "",
                "INSIDE DIAMETER      1",
                "",
                "THICKNESS            .5",
                "",
                "NUMBER OF PCS.       1",
                "",
                "TOTAL APPROX WEIGHT  .333795 LBS.",
                "",
                " * USE (PRINT SCREEN KEY) FOR HARDCOPY",
                "",
                "HIT ENTER FOR MENU?",
            }));
}

TEST(MaterialWeight, TotalWeightByMaterialAndShape) {
  struct Case {
    std::vector<std::string> answers;  // material, shape, sizes, length, pieces
    const char* total_line;
  };
  // Steel round of 1 in. weighs 2.67288 / 12 = 0.22274 lb per inch. The 300 steel is 2.67288 x
  // 1.01 = 2.6996088, shown as 2.699609. Two circles of 4 in. are 0.22274 x 16 x 1 x 2 = 7.12768,
  // as the diameter counts squared. So a diameter of -1 weighs like 1, and the minus in the last
  // case comes from the -1 pieces; it takes the column left blank for a positive number.
  const Case cases[] = {
      {{"4", "3", "1", "12", "1"}, "TOTAL APPROX WEIGHT  2.9472 LBS."},       // hexagon
      {{"4", "1", "1", "12", "1"}, "TOTAL APPROX WEIGHT  2.67288 LBS."},      // steel round
      {{"6", "1", "1", "12", "1"}, "TOTAL APPROX WEIGHT  2.67288 LBS."},      // 400 as steel
      {{"5", "1", "1", "12", "1"}, "TOTAL APPROX WEIGHT  2.699609 LBS."},     // 300: +1 %
      {{"2", "2", "2", "10", "3"}, "TOTAL APPROX WEIGHT  36.89069 LBS."},     // brass square
      {{"3", "4", ".5", "2", "12", "2"}, "TOTAL APPROX WEIGHT  7.786522 LBS."},  // copper flat
      {{"4", "5", "2", ".25", "12", "1"}, "TOTAL APPROX WEIGHT  4.6725 LBS."},   // tubing
      {{"4", "6", "4", "1", "2"}, "TOTAL APPROX WEIGHT  7.12768 LBS."},       // circles
      {{"4", "1", "-1", "12", "-1"}, "TOTAL APPROX WEIGHT -2.67288 LBS."},    // as typed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.total_line);
    const auto screen = TablesVisit::screen_after(then({"2"}, c.answers));
    // The row of the total differs with the shape, so the line is looked for anywhere on the
    // screen, but in full.
    EXPECT_NE(std::find(screen.begin(), screen.end(), c.total_line), screen.end());
  }
}

const std::vector<std::string> kBarCostMenu = {
    "",
    "   **** CALCULATE COST PER PIECE ****",
    "",
    "",
    " MATERIAL PRICED PER LB.  =1",
    "",
    " MATERIAL PRICED PER FT.  =2",
    "",
    " RETURN TO WEIGHT MENU    =3",
    "",
    " RETURN TO MAIN MENU      =4",
    "",
    "",
    "ENTER YOUR CHOICE ??",
};

TEST(MaterialCost, CostMenuFollowsTheResultWhateverIsTyped) {
  EXPECT_EQ(rows(TablesVisit::screen_after(then(kAluminiumRound, {"X"})), 1, 14), kBarCostMenu);
}

TEST(MaterialCost, CirclesAndRingsAreNotPricedByTheFoot) {
  // The empty answer leaves the weight result. At the cost menu 2 and 9 are refused, 4 goes to the
  // tables menu and 5 leaves it, so the last prompt is the tables menu's and the three before it
  // are the cost menu's.
  TablesVisit visit({"2", "4", "6", "4", "1", "1", "", "2", "9", "4", "5"});
  EXPECT_TRUE(visit.run());
  const auto& prompts = visit.con.prompts();
  EXPECT_EQ(std::vector<std::string>(prompts.end() - 4, prompts.end() - 1),
            std::vector<std::string>(3, "ENTER YOUR CHOICE ?"));

  auto menu = kBarCostMenu;
  // Takes out the PER FT. entry and the blank row after it, leaving 12 of the 14 rows; the other
  // choices keep their numbers.
  menu.erase(menu.begin() + 6, menu.begin() + 8);
  EXPECT_EQ(rows(TablesVisit::screen_after({"2", "4", "6", "4", "1", "1", ""}), 1, 12), menu);
}

TEST(MaterialCost, ThreeLeadsToTheMaterialMenuAndFourToTheTablesMenu) {
  EXPECT_EQ(rows(TablesVisit::screen_after(then(kAluminiumRound, {"", "3"})), 1, 17),
            kMaterialMenu);
  EXPECT_EQ(TablesVisit::screen_after(then(kAluminiumRound, {"", "4"}))[0],
            "     MACHINING TABLES MAIN MENU");
}

TEST(MaterialCost, PricePerPoundAsksForThePriceAndTheCount) {
  // The refused price of 0 uses up row 8, so the second question stands in row 9 and the quantity
  // block starts at row 10.
  const auto screen = TablesVisit::screen_after(then(kAluminiumRound, {"", "1", "0", "2.5"}));
  EXPECT_EQ(rows(screen, 1, 7), (std::vector<std::string>{
                                    "",
                                    "ALUMINUM DENSITY/CU IN.=.098 LBS.",
                                    "",
                                    "SHAPE OF STOCK ROUND",
                                    "",
                                    "TOTAL WEIGHT  4.626755",
                                    "",
                                }));
  // A zero price is asked again.
  EXPECT_EQ(screen[7].rfind("PRICE PER LB. ?", 0), 0u) << screen[7];
  // Only the start of the row is compared (rfind from position 0), since the typed answer follows
  // the prompt.
  EXPECT_EQ(screen[8].rfind("PRICE PER LB. ?", 0), 0u) << screen[8];
  EXPECT_EQ(rows(screen, 10, 4), (std::vector<std::string>{
                                     "",
                                     "QUANTITY ENTERED  10  PRESS ENTER FOR THIS AMOUNT",
                                     "                         OR INPUT NEW QTY",
                                     "PCS. TO RUN   ?",
                                 }));
}

TEST(MaterialCost, CostPerPoundForTheLotOfTheWeightScreen) {
  // The empty last answer takes the 10 pieces of the weight screen: 4.626755 x 2.5 / 10 = 1.15669,
  // shown as 1.1567.
  EXPECT_EQ(rows(TablesVisit::screen_after(then(kAluminiumRound, {"", "1", "2.5", ""})), 1, 15),
            (std::vector<std::string>{
                "ALUMINUM DENSITY/CU IN.=.098 LBS.",
                "",
                "SHAPE OF STOCK      ROUND",
                "",
                "TOTAL WEIGHT         4.626755 LBS.",
                "",
                "PRICE PER LB.     $  2.5",
                "",
                "PCS. TO RUN          10",
                "",
                "MAT COST PER PIECE     1.1567",
                "",
                " * USE (PRINT SCREEN KEY) FOR HARDCOPY",
                "",
                "HIT ENTER FOR MENU?",
            }));
  // Half the pieces from the same weight: twice the cost of each.
  const auto five = TablesVisit::screen_after(then(kAluminiumRound, {"", "1", "2.5", "5"}));
  EXPECT_EQ(five[8], "PCS. TO RUN          5");
  // The lot costs 4.626755 x 2.5 = 11.5669, and over 5 pieces that is 2.3134.
  EXPECT_EQ(five[10], "MAT COST PER PIECE     2.3134");
}

TEST(MaterialCost, CostPerFootOfBar) {
  const auto asking = TablesVisit::screen_after(then(kAluminiumRound, {"", "2"}));
  EXPECT_EQ(rows(asking, 1, 10), (std::vector<std::string>{
                                     "",
                                     "ALUMINUM DENSITY/CU IN.=.098 LBS.",
                                     "",
                                     "SHAPE OF STOCK    ROUND",
                                     "",
                                     "TOTAL WEIGHT       4.626755",
                                     "",
                                     "TOTAL FEET NEEDED  5",
                                     "",
                                     "PRICE PER FT.     ?",
                                 }));
  const auto counting = TablesVisit::screen_after(then(kAluminiumRound, {"", "2", "3"}));
  // The price in row 10 is followed by a blank row and the two quantity rows, which puts this
  // question in row 14, index 13.
  EXPECT_EQ(counting[13], "PCS. TO RUN       ?");

  // The weight is shown but plays no part in this cost: 5 ft x 3 / 10 pieces = 1.5000.
  EXPECT_EQ(rows(TablesVisit::screen_after(then(kAluminiumRound, {"", "2", "3", ""})), 1, 17),
            (std::vector<std::string>{
                "ALUMINUM DENSITY/CU IN.=.098 LBS.",
                "",
                "SHAPE OF STOCK      ROUND",
                "",
                "TOTAL WEIGHT         4.626755 LBS.",
                "",
                "TOTAL FEET NEEDED    5",
                "",
                "PRICE PER FT.     $  3",
                "",
                "PCS. TO RUN          10",
                "",
                "MAT COST PER PIECE     1.5000",
                "",
                " * USE (PRINT SCREEN KEY) FOR HARDCOPY",
                "",
                "HIT ENTER FOR MENU?",
            }));
}

TEST(MaterialCost, PricingEndsAtTheMaterialMenu) {
  // The last two empty answers take the offered quantity and leave the cost screen. Both ways of
  // pricing come back to the material menu, not to the cost menu.
  EXPECT_EQ(rows(TablesVisit::screen_after(then(kAluminiumRound, {"", "1", "2.5", "", ""})), 1,
                 17),
            kMaterialMenu);
  EXPECT_EQ(rows(TablesVisit::screen_after(then(kAluminiumRound, {"", "2", "3", "", ""})), 1, 17),
            kMaterialMenu);
}

}  // namespace
}  // namespace divu::testing
