#pragma once
// The number rules: single values stored once from an extended-precision
// formula, 16-bit integers rounded half to even, and the plain number format.
#include <cstdint>
#include <string>

namespace divu {

// A double-precision value (the job number) kept apart from single values,
// so that a formula in long double cannot reach an output by accident.
struct Dbl {
  double value;
};

// The precision a formula is evaluated in: the first value of a formula is
// written Ext{a}, so that the rest follows in long double, and the result is
// stored once with single(...), e.g. single(Ext{stock} + clearance).
using Ext = long double;

// Store a formula's extended-precision result in a single (round to nearest).
// A result beyond the single range is "Overflow"; a result that is no number
// at all (the square root of a negative, say) is "Illegal function call", in
// these and in to_int16.
float single(long double v);
// Store in a double. Beyond the double range is "Overflow".
double dbl(long double v);
// Round to the nearest whole number, exact halves to the even neighbour,
// into a 16-bit integer. Beyond -32768..32767 is "Overflow".
std::int16_t to_int16(long double v);
// a / b, with a zero divisor reported as "Division by zero".
long double divide(long double a, long double b);

// Number text: the plain number format without its trailing space
// (" 1.25", "-2", " 3.333334E-02", " 1234").
std::string number_text(float v);
std::string number_text(Dbl v);
std::string number_text(std::int16_t v);
// Deleted so that a double or a long double never reaches the format unstored.
std::string number_text(double) = delete;
std::string number_text(long double) = delete;
std::string number_text(int) = delete;

// Upper-case conversion of the PC character set: a-z only.
std::string upper(std::string s);

}  // namespace divu
