#pragma once
// A line destination: the screen or the printer. Both keep a column and fit
// their output to 80 columns by the same rules; an output statement is a call
// of line(...) (ends the line) or put(...) (leaves the cursor after the items).
//
//   out.line("G97 M13S", rpm);                       // plain number, fitted
//   out.line(Masked("\\#.####", {"Z-", start_z}));  // under a mask
//   out.put(Spaces{50}, "R.P.M.  =  S.F.M.");
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "numbers/mask.h"
#include "numbers/number.h"

namespace divu {

struct Spaces {
  int count;
};

struct Masked {
  Masked(std::string_view mask, std::initializer_list<MaskItem> items)
      : text(format_mask(mask, items)) {}
  std::string text;
};

class Destination {
 public:
  static constexpr int kWidth = 80;
  virtual ~Destination() = default;

  template <class... Items>
  void line(const Items&... items) {
    (item(items), ...);
    end_line();
  }
  template <class... Items>
  void put(const Items&... items) {
    (item(items), ...);
  }
  void end_line();

  void item(std::string_view text) { emit_text(text); }
  void item(const char* text) { emit_text(text); }
  void item(const std::string& text) { emit_text(text); }
  void item(float v) { emit_number(number_text(v) + " "); }
  void item(Dbl v) { emit_number(number_text(v) + " "); }
  void item(std::int16_t v) { emit_number(number_text(v) + " "); }
  void item(Spaces s);
  void item(const Masked& m) { emit_text(m.text); }
  // Not stored in a single yet, or not a 16-bit count: say which first.
  void item(double) = delete;
  void item(long double) = delete;
  void item(int) = delete;

  int column() const { return column_; }

 protected:
  // Bytes after the column has been counted; the line end of this destination.
  virtual void write(std::string_view bytes) = 0;
  virtual void write_line_end() = 0;
  void emit_text(std::string_view text);
  // Printer codes: counted like text, but never broken by a line end; a
  // count that reaches the last column starts again at 0.
  void emit_unbroken(std::string_view text);
  void set_column(int c) { column_ = c; }

 private:
  void emit_number(const std::string& text);
  int column_ = 0;
};

}  // namespace divu
