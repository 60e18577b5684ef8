#pragma once
// The 16-significant-digit decimal string of a stored value: the starting
// point of both the plain number format and the digit fields of a mask.
#include <cstdint>

namespace divu::detail {

struct Decimal16 {
  char digit[16];  // '0'..'9', the first one non-zero unless the value is zero
  int exponent;    // power of ten of digit[0]
  bool negative;
  bool zero;
};

// The exact value of v (a float widens to double exactly) written with 16
// significant digits, correctly rounded, an exact half away from zero.
// Infinity is "Overflow", no number at all "Illegal function call".
Decimal16 decimal16(double v);

// The one digit rounding of every printed number: the 16 digits of `dec`
// rounded so that `kept` digits remain, halves away from zero. Writes them
// to out (room for kept + 1) and returns how many there are: kept, or
// kept + 1 when the carry runs out in front (9.96 to two digits is 10).
// kept may exceed 16 (zeros follow) or be 0 or less (nothing remains).
int round_digits(const Decimal16& dec, int kept, char* out);

// The exponent's sign and at least two digits ("+07", "-02", "+308") at out;
// returns how many characters it wrote (at most 5).
int write_exponent(char* out, int exponent);

}  // namespace divu::detail
