#pragma once
// Answer scripts of the thread cycles, and reading what the screen showed.
#include <initializer_list>
#include <string>
#include <vector>

namespace divu::testing {

// Answer lists joined in order.
inline std::vector<std::string> answers(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// A run of spaces, for screen lines laid out by column.
inline std::string sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Keep the job number, take the tool at once.
inline std::vector<std::string> job_and_tool(const std::string& tool) { return {"", tool, ""}; }

// The OD member from the thread count on: 13 TPI on a .5 OD at 600 R.P.M.,
// depth 472, 8 passes, first pass 167.
inline const std::vector<std::string> kOdPlan = {"13", ".5", "600", "472", "8", "", "167", ""};

// The transcript (all that went to the screen, answers echoed) as lines.
inline std::vector<std::string> transcript_lines(const std::string& transcript) {
  std::vector<std::string> lines;
  std::string::size_type start = 0, end;
  while ((end = transcript.find('\n', start)) != std::string::npos) {
    lines.push_back(transcript.substr(start, end - start));
    start = end + 1;
  }
  if (start < transcript.size()) lines.push_back(transcript.substr(start));
  return lines;
}

inline int count_lines(const std::vector<std::string>& lines, const std::string& text) {
  int n = 0;
  for (const auto& l : lines) n += l == text;
  return n;
}

}  // namespace divu::testing
