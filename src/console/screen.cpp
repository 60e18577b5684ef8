#include "console/screen.h"

namespace divu {

namespace {
const std::string kBlankRow(Screen::kColumns, ' ');
}  // namespace

Screen::Screen() : rows_(kRows, kBlankRow) {}

std::vector<std::string> Screen::rows() const {
  std::vector<std::string> out;
  out.reserve(rows_.size());
  for (const std::string& row : rows_) {
    std::size_t end = row.find_last_not_of(' ');
    out.push_back(end == std::string::npos ? std::string() : row.substr(0, end + 1));
  }
  return out;
}

void Screen::clear() {
  rows_.assign(kRows, kBlankRow);
  row_ = col_ = 0;
}

void Screen::move_to(int row, int col) {
  row_ = row;
  col_ = col;
}

void Screen::new_line() {
  col_ = 0;
  if (++row_ == kRows) {
    rows_.erase(rows_.begin());
    rows_.push_back(kBlankRow);
    row_ = kRows - 1;
  }
}

}  // namespace divu
