#include <gtest/gtest.h>

#include <string>

#include "numbers/answer.h"

namespace divu {
namespace {

struct NumberCase {
  const char* line;
  Parse status;
  long double value;
};

TEST(NumericAnswer, AcceptedAndRefusedLines) {
  const NumberCase cases[] = {
      {"", Parse::Ok, 0},
      {"   ", Parse::Ok, 0},
      {"\t \t", Parse::Ok, 0},
      {"1.5", Parse::Ok, 1.5L},
      {" 1.5 ", Parse::Ok, 1.5L},
      {"\t2\t", Parse::Ok, 2},
      {".094", Parse::Ok, 0.094f},
      {"-.5", Parse::Ok, -0.5L},
      {"+3", Parse::Ok, 3},
      {"5.", Parse::Ok, 5},
      {"0", Parse::Ok, 0},
      {"1E3", Parse::Ok, 1000},
      {"1.5e-2", Parse::Ok, 0.015f},
      {"2D2", Parse::Ok, 200},
      {"2d+2", Parse::Ok, 200},
      {"-1E-50", Parse::Ok, -0.0L},  // below the range reads as nothing
      {"1.5X", Parse::Redo, 0},
      {"1,5", Parse::Redo, 0},
      {"ABC", Parse::Redo, 0},
      {"1 2", Parse::Redo, 0},
      {"1..5", Parse::Redo, 0},
      {"1.2.3", Parse::Redo, 0},
      {".", Parse::Redo, 0},
      {"-", Parse::Redo, 0},
      {"+-1", Parse::Redo, 0},
      {"1E", Parse::Redo, 0},
      {"1E+", Parse::Redo, 0},
      {"E5", Parse::Redo, 0},
      {"1E5.5", Parse::Redo, 0},
      {"- 1", Parse::Redo, 0},
      {"0x10", Parse::Redo, 0},
      {"&H10", Parse::Redo, 0},
      {"5#", Parse::Redo, 0},
      {"5!", Parse::Redo, 0},
      {"inf", Parse::Redo, 0},
      {"nan", Parse::Redo, 0},
      {"1E39", Parse::Overflow, 0},
      {"-4E38", Parse::Overflow, 0},
      {"1E99999", Parse::Overflow, 0},
  };
  for (const auto& c : cases) {
    const NumberAnswer a = parse_single_answer(c.line);
    EXPECT_EQ(a.status, c.status) << "line [" << c.line << "]";
    if (c.status == Parse::Ok && a.status == Parse::Ok) {
      EXPECT_EQ(a.value, c.value) << "line [" << c.line << "]";
    }
  }
}

TEST(NumericAnswer, SingleAnswerIsRoundedToSingle) {
  EXPECT_EQ(parse_single_answer("0.1").value, static_cast<long double>(0.1f));
  EXPECT_EQ(parse_single_answer("3.1416").value, static_cast<long double>(3.1416f));
  // Read in one correctly rounded step: an exact half between two singles
  // goes to the even one.
  EXPECT_EQ(parse_single_answer("16777217").value, 16777216.0L);
  EXPECT_EQ(parse_single_answer("16777219").value, 16777220.0L);
}

TEST(NumericAnswer, DoubleAnswerKeepsDoublePrecision) {
  EXPECT_EQ(parse_double_answer("0.1").value, static_cast<long double>(0.1));
  EXPECT_EQ(parse_double_answer("1234").value, 1234.0L);
  EXPECT_EQ(parse_double_answer(" 12.5 ").value, 12.5L);
  EXPECT_EQ(parse_double_answer("").status, Parse::Ok);
  EXPECT_EQ(parse_double_answer("1E39").status, Parse::Ok);
  EXPECT_EQ(parse_double_answer("1D39").value, static_cast<long double>(1e39));
  EXPECT_EQ(parse_double_answer("1E309").status, Parse::Overflow);
  EXPECT_EQ(parse_double_answer("12X").status, Parse::Redo);
}

struct StringCase {
  const char* line;
  bool ok;
  const char* value;
};

TEST(StringAnswer, AcceptedAndRefusedLines) {
  const StringCase cases[] = {
      {"", true, ""},
      {"   ", true, ""},
      {"Y", true, "Y"},
      {"  y  ", true, "y"},
      {"\tYES\t", true, "YES"},
      {"1/2-13 UNC", true, "1/2-13 UNC"},
      {"A \"B\"", true, "A \"B\""},
      {"\"YES, SURE\"", true, "YES, SURE"},
      {"  \" y \"  ", true, " y "},
      {"\"\"", true, ""},
      {"\"OPEN", true, "OPEN"},  // an unclosed quote runs to the line end
      {"YES, SURE", false, ""},
      {",", false, ""},
      {"Y,", false, ""},
      {"\"Y\"N", false, ""},
      {"\"Y\" ,", false, ""},
  };
  for (const auto& c : cases) {
    const StringAnswer a = parse_string_answer(c.line);
    EXPECT_EQ(a.ok, c.ok) << "line [" << c.line << "]";
    if (c.ok) {
      EXPECT_EQ(a.value, c.value) << "line [" << c.line << "]";
    }
  }
}

}  // namespace
}  // namespace divu
