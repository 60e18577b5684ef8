#include "console/destination.h"

namespace divu {

void Destination::end_line() {
  write_line_end();
  column_ = 0;
}

void Destination::item(Spaces s) {
  if (s.count <= 0) return;
  emit_text(std::string(static_cast<std::size_t>(s.count % kWidth), ' '));
}

// Printable bytes count a column; CR starts the line again, BS steps back,
// other control bytes (printer escapes) take no room. The byte that fills
// column 80 is followed by a line end at once.
void Destination::emit_text(std::string_view text) {
  std::size_t run_start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 32) {
      if (++column_ == kWidth) {
        write(text.substr(run_start, i + 1 - run_start));
        run_start = i + 1;
        end_line();
      }
    } else if (c == '\r') {
      column_ = 0;
    } else if (c == '\b') {
      if (column_ > 0) --column_;
    }
  }
  if (run_start < text.size()) write(text.substr(run_start));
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
