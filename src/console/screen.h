#pragma once
// The 80x25 text screen as a console leaves it: characters placed at the
// cursor, the cursor moved by line ends and placement, the top row scrolled
// away when a line end leaves the bottom row.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/destination.h"

namespace divu {

class Screen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = Destination::kWidth;
  Screen();

  // Rows as they stand, trailing blanks dropped.
  std::vector<std::string> rows() const;
  int row() const { return row_; }
  int column() const { return col_; }

  void clear();
  // 0-based, within the screen (the console checks what the program asked).
  void move_to(int row, int col);
  // One character at the cursor, which moves right; past the last column the
  // character goes to the start of the next line.
  void put(char c) {
    if (col_ >= kColumns) new_line();
    rows_[static_cast<std::size_t>(row_)][static_cast<std::size_t>(col_)] = c;
    ++col_;
  }
  // Printable bytes (32 and up) at the cursor as put(...) places them one
  // by one; other bytes take no room.
  void put_text(std::string_view bytes);
  void new_line();

 private:
  std::vector<std::string> rows_;
  int row_ = 0;
  int col_ = 0;
};

}  // namespace divu
