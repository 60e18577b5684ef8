#pragma once
// Answer scripts of the thread cycles.
#include <initializer_list>
#include <string>
#include <vector>

#include "support/text.h"

namespace divu::testing {

// A run of spaces, for screen lines laid out by column.
inline std::string sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Keep the job number, take the tool at once.
inline std::vector<std::string> job_and_tool(const std::string& tool) { return {"", tool, ""}; }

// The OD member from the thread count on: 13 TPI on a .5 OD at 600 R.P.M.,
// depth 472, 8 passes, first pass 167.
inline const std::vector<std::string> kOdPlan = {"13", ".5", "600", "472", "8", "", "167", ""};


inline int count_lines(const std::vector<std::string>& lines, const std::string& text) {
  int n = 0;
  for (const auto& l : lines) n += l == text;
  return n;
}

}  // namespace divu::testing
