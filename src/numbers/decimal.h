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
// significant digits, correctly rounded. Infinity is "Overflow", no number
// at all "Illegal function call".
Decimal16 decimal16(double v);

// The exponent's sign and at least two digits ("+07", "-02", "+308") at out;
// returns how many characters it wrote (at most 5).
int write_exponent(char* out, int exponent);

}  // namespace divu::detail
