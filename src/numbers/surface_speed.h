#pragma once
// The values of pi the program uses and its one surface-speed formula.

namespace divu {

// The shop's pi for speeds and feeds.
inline constexpr float kPi = 3.1416f;
// The threading screens' own pi, a little short of the shop's.
inline constexpr float kThreadingPi = 3.1414f;

// Pi times one factor of the surface speed (the R.P.M. or the diameter),
// unstored.
constexpr long double pi_times(float pi, float factor) { return static_cast<long double>(pi) * factor; }

// Surface feet per minute, pi x diameter x R.P.M. / 12: `with_pi` is pi times
// one of the two (from pi_times, or as a table or an earlier answer keeps
// it), `other` the other one. The caller stores or rounds it once.
constexpr long double surface_feet_per_minute(long double with_pi, float other) { return with_pi * other / 12; }

}  // namespace divu
