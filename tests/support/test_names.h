#pragma once
// Names for parameterized tests, so that a test list, ctest and a failure say
// which case ran: the words of the case (letters and digits; any other run of
// characters one underscore), cut short, and the case's number to keep two
// alike apart.
#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

namespace divu::testing {

inline std::string case_name(std::string_view words, std::size_t index) {
  constexpr std::size_t kLongest = 48;
  std::string name;
  for (const char c : words) {
    if (name.size() >= kLongest) break;
    if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
      name += c;
    } else if (!name.empty() && name.back() != '_') {
      name += '_';
    }
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  if (name.empty()) name = "case";
  return name + "_" + std::to_string(index);
}

// The words before the first dot: "groove" of "groove.prn".
inline std::string_view stem(std::string_view file) { return file.substr(0, file.find('.')); }

// A name generator for INSTANTIATE_TEST_SUITE_P: `words` gives a case's words.
template <class Words>
auto names_from(Words words) {
  return [words](const auto& info) { return case_name(words(info.param), info.index); };
}

}  // namespace divu::testing
