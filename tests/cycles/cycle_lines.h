#pragma once
// Shared by the cycle tests: the answers a machinist types for the
// job-number dialog (keep the number) and the lines a program is checked by.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/text.h"

namespace divu::testing {


// Line by line, so a failure names the first line that differs.
inline void expect_lines(const Lines& got, const Lines& want) {
  for (std::size_t i = 0; i < want.size() && i < got.size(); ++i) EXPECT_EQ(got[i], want[i]) << "line " << i + 1;
  EXPECT_EQ(got.size(), want.size());
}

inline int count(const Lines& v, const std::string& s) {
  int n = 0;
  for (const auto& x : v) n += (x == s);
  return n;
}

}  // namespace divu::testing
