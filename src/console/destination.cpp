#include "console/destination.h"

#include <algorithm>

#include "console/printable_run.h"

namespace divu {

void Destination::end_line() {
  write_line_end();
  column_ = 0;
}

void Destination::item(Spaces s) {
  static constexpr char kBlanks[kWidth + 1] =
      "                                                                                ";
  if (s.count <= 0) return;
  emit_text(std::string_view(kBlanks, static_cast<std::size_t>(s.count % kWidth)));
}

// Printable bytes count a column; CR starts the line again, BS steps back,
// other control bytes (printer escapes) take no room. The byte that fills
// column 80 is followed by a line end at once.
void Destination::emit_text(std::string_view text) {
  const std::size_t n = text.size();
  std::size_t run_start = 0;
  std::size_t i = 0;
  while (i < n) {
    // The printable bytes up to the control byte or the end of the line.
    const std::size_t room = column_ < kWidth ? static_cast<std::size_t>(kWidth - column_) : n;
    const std::size_t end = std::min(n, i + room);
    const std::size_t j = i + printable_run(text, i, end - i);
    const bool filled = j > i && column_ + static_cast<int>(j - i) == kWidth;
    column_ += static_cast<int>(j - i);
    i = j;
    if (filled) {
      write(text.substr(run_start, j - run_start));
      run_start = j;
      end_line();
      continue;
    }
    if (i == n) break;
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\r') {
      column_ = 0;
    } else if (c == '\b') {
      if (column_ > 0) --column_;
    }
    ++i;
  }
  if (run_start < n) write(text.substr(run_start));
}

void Destination::emit_unbroken(std::string_view text) {
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 32) {
      if (++column_ == kWidth) column_ = 0;
    } else if (c == '\r') {
      column_ = 0;
    } else if (c == '\b') {
      if (column_ > 0) --column_;
    }
  }
  write(text);
}

// A number is never split over two lines: it starts a new line when it would
// not fit in the rest of this one.
void Destination::emit_number(const std::string& text) {
  if (column_ > 0 && column_ + static_cast<int>(text.size()) > kWidth) end_line();
  emit_text(text);
}

}  // namespace divu
