#pragma once
// Yes questions, and the measurement that cannot be 0.
#include <string>
#include <string_view>

#include "console/console.h"

namespace divu {

// The answers a yes question takes; nothing else counts, not even "Yes".
enum class Yes {
  Letter,        // "Y" or "y"
  LetterOrWord,  // also "YES" or "yes"
  CapitalOnly,   // "Y" alone
};

inline bool is_yes(const std::string& answer, Yes takes = Yes::Letter) {
  if (answer == "Y") return true;
  if (takes == Yes::CapitalOnly) return false;
  if (answer == "y") return true;
  return takes == Yes::LetterOrWord && (answer == "YES" || answer == "yes");
}

// Asks the question and tells whether the machinist answered yes.
inline bool ask_yes(Console& con, std::string_view prompt, Yes takes = Yes::Letter) {
  return is_yes(con.ask_string(prompt), takes);
}

// Asks again while the answer is 0, each time after an empty line when the
// dialog puts one before the prompt.
enum class BlankLine { Before, None };

inline float ask_nonzero(Console& con, std::string_view prompt, BlankLine blank) {
  for (;;) {
    if (blank == BlankLine::Before) con.line();
    const float answer = con.ask_number(prompt);
    if (answer != 0) return answer;
  }
}

}  // namespace divu
