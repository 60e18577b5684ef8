#pragma once
// Parsing an answer line typed at a prompt, and a field of a data file.
#include <string>
#include <string_view>

namespace divu {

enum class Parse { Ok, Redo, Overflow };

struct NumberAnswer {
  Parse status = Parse::Redo;
  long double value = 0;  // already rounded to the precision asked for
};
// Numeric answer read into a single or a double. Blank lines are 0. The
// exponent letter may be E or D, in either case; type marks (! # % &) and
// &H/&O forms are refused like any other stray character. A value beyond the
// range of the precision asked for is Overflow; one below it reads as 0.
NumberAnswer parse_single_answer(std::string_view line);
NumberAnswer parse_double_answer(std::string_view line);

struct StringAnswer {
  bool ok = false;
  std::string value;
};
// Leading blanks dropped; "quoted" (only blanks after the closing quote; an
// unclosed quote runs to the line end) or unquoted (trailing blanks dropped,
// no comma).
StringAnswer parse_string_answer(std::string_view line);

}  // namespace divu
