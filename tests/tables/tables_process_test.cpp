#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/process.h"
#include "support/text.h"

namespace divu::testing {
namespace {

// Each text must appear in the output, in this order.
void expect_in_order(const std::string& out, const std::vector<std::string>& texts) {
  std::size_t at = 0;
  for (const auto& text : texts) {
    const std::size_t found = out.find(text, at);
    ASSERT_NE(found, std::string::npos) << "missing after offset " << at << ": " << text;
    at = found + text.size();
  }
}

const char* const kMainTitle = "                    FANUC PRG. FOR OTC, OTB CONTROLS ";
const char* const kTablesTitle = "     MACHINING TABLES MAIN MENU";

TEST(TablesProcess, WalkThroughEveryTableAndBackToTheMainMenu) {
  WorkFolder folder;
  const auto result = folder.run(typed({
      "1",                                         // main menu: the tables
      "1", "1", "", "2", "", "3", "", "4",         // machinability and its three tables
      "2", "1", "1", "1", "6", "10", "", "1", "2.5", "", "",  // aluminium bar, priced per pound
      "4", "6", "4", "1", "1", "", "4",            // steel circles, then the tables menu
      "3", "1", "1", "100", "", "2", "2", "500", "", "3",  // both conversions
      "4", "1", "", "",                            // forming taps, both screens
      "2", "1", "", "M",                           // class 2A, first range
      "3", "9", "", "m",                           // class 3A, last range
      "4",                                         // straight back to the main menu
      "12", "Y",
  }));
  EXPECT_EQ(result.status, 0);
  expect_in_order(result.out, {
                                  kMainTitle,
                                  kTablesTitle,
                                  " 1050------------------------------ 90",
                                  " 2355 ANNEALED--------------------115",
                                  " HASTELLOY X---------------------- 32",
                                  kTablesTitle,
                                  "TOTAL APPROX WEIGHT  4.626755 LBS.",
                                  "MAT COST PER PIECE     1.1567",
                                  " MATERIAL WEIGHT PROGRAM",
                                  "SHAPE OF STOCK       CIRCLES",
                                  kTablesTitle,
                                  " CORRECT RPM IS 381.971 ",
                                  " SURFACE FEET FOR MACH RPM  261.8 ",
                                  kTablesTitle,
                                  "FORMING TAP DRILL SIZES ========> 1",
                                  "               0     80     .0539   .0545   .0551",
                                  "               3/4   16     .7171   .7198   .7231",
                                  "             0-80   .0595 .0563   .0514  .0496 .0442",
                                  "               1-8  1.0000 .9850  .9188  .9137 .8466",
                                  "RETURN TO (FANUC)===============> 4",
                                  kMainTitle,
                                  "ARE YOU SURE (Y/N)",
                              });
  // Leaving by the thread table menu does not pass the tables menu again.
  const std::size_t last_tables = result.out.rfind(kTablesTitle);
  EXPECT_LT(last_tables, result.out.find("FORMING TAP DRILL SIZES"));
}

TEST(TablesProcess, FiveAtTheTablesMenuReturnsToTheMainMenu) {
  WorkFolder folder;
  const auto result = folder.run(typed({"1", "", "7", "5", "12", "Y"}));
  EXPECT_EQ(result.status, 0);
  expect_in_order(result.out,
                  {kMainTitle, kTablesTitle, kTablesTitle, kMainTitle, "ARE YOU SURE (Y/N)"});
}

}  // namespace
}  // namespace divu::testing
