#pragma once
// The answers each question takes as yes: some take only the letter, some
// the word as well. Nothing else counts, not even "Yes".
#include <string>

namespace divu {

inline bool yes_letter(const std::string& answer) { return answer == "Y" || answer == "y"; }

inline bool yes_letter_or_word(const std::string& answer) {
  return yes_letter(answer) || answer == "YES" || answer == "yes";
}

}  // namespace divu
