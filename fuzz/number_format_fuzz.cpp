// The plain number format of any finite single and double. The text is a sign
// character and then digits, at most one point and an exponent; its digits
// are those of an independent reckoning (the exact decimal expansion by
// printf, rounded half up to 16 digits and those half up to 7 or 16); and it
// reads back as the value to within that rounding (but for the largest
// doubles, whose 16 digits round up past the range).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz_check.h"
#include "numbers/number.h"

namespace {

// The first n digits, rounded half up at the next one (a carry past the
// front adds a digit).
std::string round_half_up(const std::string& digits, std::size_t n) {
  std::string kept = digits.substr(0, n);
  if (digits[n] >= '5') {
    std::size_t i = n;
    while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
    if (i > 0) {
      ++kept[i - 1];
    } else {
      kept.insert(kept.begin(), '1');
    }
  }
  return kept;
}

// The significant digits of v as the plain format keeps them, trailing zeros
// dropped: the exact decimal expansion rounded half up to 16 digits, and
// those to `keep`.
std::string expected_digits(double v, int keep) {
  if (v == 0) return "0";
  static char buf[800];
  std::snprintf(buf, sizeof buf, "%.767e", std::fabs(v));  // every double's expansion, exactly
  std::string digits;
  for (const char* p = buf; *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') digits += *p;
  std::string kept = round_half_up(round_half_up(digits, 16), static_cast<std::size_t>(keep));
  while (kept.size() > 1 && kept.back() == '0') kept.pop_back();
  return kept;
}

// The digits of a printed number, without sign, point and exponent, leading
// zeros of a fraction and trailing zeros of a whole number dropped.
std::string printed_digits(const std::string& text, char exponent_letter) {
  std::string digits;
  for (char c : text) {
    if (c == exponent_letter) break;
    if (c >= '0' && c <= '9') digits += c;
  }
  while (digits.size() > 1 && digits.front() == '0') digits.erase(0, 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return digits;
}

void check(const std::string& text, double v, int keep, char exponent_letter, std::size_t longest) {
  FUZZ_CHECK(!text.empty() && text[0] == (v < 0 ? '-' : ' '), "sign of [%s] for %.17g", text.c_str(), v);
  FUZZ_CHECK(text.size() <= longest, "[%s] too long", text.c_str());
  int points = 0;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.') ++points;
    FUZZ_CHECK((c >= '0' && c <= '9') || c == '.' || c == exponent_letter || c == '+' || c == '-',
               "stray character in [%s]", text.c_str());
  }
  FUZZ_CHECK(points <= 1, "[%s]", text.c_str());
  std::string wanted = expected_digits(v, keep);
  while (wanted.size() > 1 && wanted.back() == '0') wanted.pop_back();
  FUZZ_CHECK(printed_digits(text, exponent_letter) == wanted, "[%s] for %.17g, digits should be %s", text.c_str(), v,
             wanted.c_str());
  std::string c_text = text;
  for (char& c : c_text)
    if (c == exponent_letter) c = 'e';
  // The largest doubles print as 1.797693134862316D+308, beyond the range.
  if (std::fabs(v) > 1.797693134862315e308) return;
  const double back = std::strtod(c_text.c_str(), nullptr);
  const double tolerance = keep == 7 ? 5.000001e-7 : 5.0001e-16;
  FUZZ_CHECK(std::fabs(back - v) <= std::fabs(v) * tolerance * 10, "[%s] reads back as %.17g, was %.17g", text.c_str(),
             back, v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size >= 4) {
    float f;
    std::memcpy(&f, data, 4);
    if (std::isfinite(f)) check(divu::number_text(f), static_cast<double>(f), 7, 'E', 13);
  }
  if (size >= 12) {
    double d;
    std::memcpy(&d, data + 4, 8);
    if (std::isfinite(d)) check(divu::number_text(divu::Dbl{d}), d, 16, 'D', 23);
  }
  return 0;
}
