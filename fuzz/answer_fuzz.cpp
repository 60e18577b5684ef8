// Answer lines as typed at a numeric or string prompt. Besides not crashing:
// a number taken is finite and exactly a value of the precision asked for, and
// its plain format reads back as nearly the same number (but for the largest
// doubles, whose 16 digits round up past the range); a blank line is 0; a
// string taken has no leading blanks, and unquoted no comma or trailing blanks.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "numbers/answer.h"
#include "numbers/number.h"

namespace {

using divu::Parse;

constexpr double kLastReadableDouble = 1.797693134862315e308;

bool blank(char c) { return c == ' ' || c == '\t'; }

bool only_blanks(std::string_view s) {
  for (char c : s)
    if (!blank(c)) return false;
  return true;
}

bool has_digit(std::string_view s) {
  for (char c : s)
    if (c >= '0' && c <= '9') return true;
  return false;
}

void check_single(std::string_view line) {
  const divu::NumberAnswer a = divu::parse_single_answer(line);
  if (only_blanks(line)) FUZZ_CHECK(a.status == Parse::Ok && a.value == 0, "blank line [%.*s]", (int)line.size(), line.data());
  if (a.status != Parse::Ok) return;
  FUZZ_CHECK(std::isfinite(a.value), "[%.*s]", (int)line.size(), line.data());
  const float f = static_cast<float>(a.value);
  FUZZ_CHECK(static_cast<long double>(f) == a.value, "not a single: [%.*s]", (int)line.size(), line.data());
  FUZZ_CHECK(f == 0 || has_digit(line), "a number from no digits: [%.*s]", (int)line.size(), line.data());
  const std::string text = divu::number_text(f);
  const divu::NumberAnswer again = divu::parse_single_answer(text);
  FUZZ_CHECK(again.status == Parse::Ok, "plain format [%s] refused", text.c_str());
  FUZZ_CHECK(std::fabs(again.value - a.value) <= std::fabs(a.value) * 6e-7L, "[%s] reads back as %Lg", text.c_str(),
             again.value);
}

void check_double(std::string_view line) {
  const divu::NumberAnswer a = divu::parse_double_answer(line);
  if (a.status != Parse::Ok) return;
  FUZZ_CHECK(std::isfinite(a.value), "[%.*s]", (int)line.size(), line.data());
  const double d = static_cast<double>(a.value);
  FUZZ_CHECK(static_cast<long double>(d) == a.value, "not a double: [%.*s]", (int)line.size(), line.data());
  const std::string text = divu::number_text(divu::Dbl{d});
  const divu::NumberAnswer again = divu::parse_double_answer(text);
  // The largest doubles print as 1.797693134862316D+308, beyond the range.
  if (again.status == Parse::Overflow && std::fabs(d) > kLastReadableDouble) return;
  FUZZ_CHECK(again.status == Parse::Ok, "plain format [%s] refused", text.c_str());
  FUZZ_CHECK(std::fabs(again.value - a.value) <= std::fabs(a.value) * 6e-16L, "[%s] reads back as %Lg", text.c_str(),
             again.value);
  // Every single answer is also a double answer.
  const divu::NumberAnswer single = divu::parse_single_answer(line);
  FUZZ_CHECK(single.status != Parse::Redo, "double but not single: [%.*s]", (int)line.size(), line.data());
}

void check_string(std::string_view line) {
  const divu::StringAnswer a = divu::parse_string_answer(line);
  if (!a.ok) return;
  FUZZ_CHECK(a.value.size() <= line.size(), "longer than typed");
  std::size_t first = 0;
  while (first < line.size() && blank(line[first])) ++first;
  const bool quoted = first < line.size() && line[first] == '"';
  if (quoted) {
    FUZZ_CHECK(a.value.find('"') == std::string::npos, "a quote inside [%s]", a.value.c_str());
    return;
  }
  FUZZ_CHECK(a.value.find(',') == std::string::npos, "a comma in [%s]", a.value.c_str());
  if (!a.value.empty()) {
    FUZZ_CHECK(!blank(a.value.front()) && !blank(a.value.back()), "blanks kept in [%s]", a.value.c_str());
    FUZZ_CHECK(line.substr(first, a.value.size()) == a.value, "not the typed text: [%s]", a.value.c_str());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  check_single(line);
  check_double(line);
  check_string(line);
  return 0;
}
