#pragma once
// How far a text runs before its first control byte (below 32). Bytes from
// 32 up, PC characters above 127 among them, take a column on the screen and
// on the printer. Screens are long runs of such bytes, so whole blocks are
// looked at first, which the compiler checks a block at a time.
#include <algorithm>
#include <cstddef>
#include <string_view>

namespace divu {

// The length of the run that starts at `from`, at most `limit` bytes.
inline std::size_t printable_run(std::string_view text, std::size_t from, std::size_t limit) {
  const char* p = text.data() + from;
  const std::size_t n = std::min(limit, text.size() - from);
  constexpr std::size_t kBlock = 16;
  std::size_t i = 0;
  while (i + kBlock <= n) {
    bool control = false;
    for (std::size_t k = 0; k < kBlock; ++k) control |= static_cast<unsigned char>(p[i + k]) < 32;
    if (control) break;
    i += kBlock;
  }
  while (i < n && static_cast<unsigned char>(p[i]) >= 32) ++i;
  return i;
}

// No byte above 127: the text goes to the terminal as it is.
inline bool plain_ascii(std::string_view text) {
  unsigned char any = 0;
  for (char c : text) any |= static_cast<unsigned char>(c);
  return any < 128;
}

}  // namespace divu
