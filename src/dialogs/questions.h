#pragma once
// The two kinds of yes question, and the measurement that cannot be 0.
// Each question takes only its own yes answers: nothing else counts, not
// even "Yes".
#include <string>
#include <string_view>

#include "console/console.h"

namespace divu {

inline bool yes_letter(const std::string& answer) { return answer == "Y" || answer == "y"; }

inline bool yes_letter_or_word(const std::string& answer) {
  return yes_letter(answer) || answer == "YES" || answer == "yes";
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
