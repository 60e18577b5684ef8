#include "console/screen.h"

#include "console/printable_run.h"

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

void Screen::put_text(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (static_cast<unsigned char>(bytes[i]) < 32) {
      ++i;
      continue;
    }
    if (col_ >= kColumns) new_line();
    const std::size_t j = i + printable_run(bytes, i, static_cast<std::size_t>(kColumns - col_));
    bytes.copy(rows_[static_cast<std::size_t>(row_)].data() + col_, j - i, i);
    col_ += static_cast<int>(j - i);
    i = j;
  }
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
