#include "numbers/decimal.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/error.h"

namespace divu::detail {

Decimal16 decimal16(double v) {
  // Every stored value is a number in range (single() and dbl() see to it);
  // anything else has no digits to print.
  if (std::isnan(v)) throw Error(errors::kIllegalFunctionCall);
  if (std::isinf(v)) throw Error(errors::kOverflow);
  Decimal16 out{};
  out.negative = std::signbit(v) && v != 0;
  if (v == 0) {
    std::memset(out.digit, '0', sizeof out.digit);
    out.exponent = 0;
    out.zero = true;
    return out;
  }
  // "d.ddddddddddddddde-xxx": one digit, the point, 15 digits, the exponent.
  char text[40];
  const double magnitude = std::fabs(v);
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  const auto result =
      std::to_chars(text, text + sizeof text - 1, magnitude, std::chars_format::scientific, 15);
  *result.ptr = '\0';
#else
  std::snprintf(text, sizeof text, "%.15e", magnitude);
#endif
  out.digit[0] = text[0];
  std::memcpy(out.digit + 1, text + 2, 15);
  const char* e = text + 17;  // the 'e'
  int exponent = 0;
  const bool negative_exponent = e[1] == '-';
  for (const char* p = e + 2; *p; ++p) exponent = exponent * 10 + (*p - '0');
  out.exponent = negative_exponent ? -exponent : exponent;
  out.zero = false;
  return out;
}

int write_exponent(char* out, int exponent) {
  int len = 0;
  out[len++] = exponent < 0 ? '-' : '+';
  if (exponent < 0) exponent = -exponent;
  char reversed[4];
  int r = 0;
  do {
    reversed[r++] = static_cast<char>('0' + exponent % 10);
    exponent /= 10;
  } while (exponent > 0);
  if (r < 2) reversed[r++] = '0';
  while (r > 0) out[len++] = reversed[--r];
  return len;
}

}  // namespace divu::detail
