#pragma once
// How far a text runs before its first control byte (below 32). Bytes from
// 32 up, PC characters above 127 among them, take a column on the screen and
// on the printer. Screens are long runs of such bytes, so they are looked at
// eight bytes at a time.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace divu {

// The length of the run that starts at `from`, at most `limit` bytes.
inline std::size_t printable_run(std::string_view text, std::size_t from, std::size_t limit) {
  const char* p = text.data() + from;
  const std::size_t n = std::min(limit, text.size() - from);
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // A control byte is one whose top three bits are clear; the lowest byte
    // of a word found so is the first control byte of the eight.
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHigh = 0x8080808080808080u;
    constexpr std::uint64_t kTopThree = 0xE0E0E0E0E0E0E0E0u;
    for (; i + 8 <= n; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, p + i, sizeof word);
      const std::uint64_t top = word & kTopThree;
      const std::uint64_t control = (top - kOnes) & ~top & kHigh;
      if (control != 0) return i + static_cast<std::size_t>(std::countr_zero(control)) / 8;
    }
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
