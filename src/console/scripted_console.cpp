#include "console/scripted_console.h"

#include "platform/error.h"

namespace divu {

namespace {
constexpr std::size_t kLongestAnswer = 255;
const std::string kBlankRow(Destination::kWidth, ' ');
}  // namespace

ScriptedConsole::ScriptedConsole(std::vector<std::string> answers)
    : answers_(answers.begin(), answers.end()), rows_(kRows, kBlankRow) {}

void ScriptedConsole::add_answers(const std::vector<std::string>& answers) {
  answers_.insert(answers_.end(), answers.begin(), answers.end());
}

std::vector<std::string> ScriptedConsole::screen() const {
  std::vector<std::string> out;
  for (const std::string& row : rows_) {
    std::size_t end = row.find_last_not_of(' ');
    out.push_back(end == std::string::npos ? std::string() : row.substr(0, end + 1));
  }
  return out;
}

void ScriptedConsole::clear() {
  ++clears;
  rows_.assign(kRows, kBlankRow);
  row_ = col_ = 0;
  set_column(0);
}

void ScriptedConsole::locate(int row, int col) {
  if (row < 1 || row > kRows || col < 0 || col > kWidth) throw Error(errors::kIllegalFunctionCall);
  row_ = row - 1;
  if (col > 0) col_ = col - 1;
  set_column(col_);
}

void ScriptedConsole::color(int fg, int bg) {
  if (fg < 0 || fg > 31 || bg < 0 || bg > 15) throw Error(errors::kIllegalFunctionCall);
  foreground = fg;
  background = bg;
}

void ScriptedConsole::beep() { ++beeps; }

void ScriptedConsole::wait_key() { ++keys_waited; }

ScriptedConsole::Typed ScriptedConsole::read_answer() {
  // The prompt is what stands on the current line, less its "? ".
  std::string prompt = current_line_;
  if (prompt.size() >= 2 && prompt.compare(prompt.size() - 2, 2, "? ") == 0) prompt.resize(prompt.size() - 2);
  prompts_.push_back(prompt);
  if (answers_.empty()) throw Error(errors::kInputPastEnd);
  std::string answer = std::move(answers_.front());
  answers_.pop_front();
  for (char c : answer) put_char(c);
  transcript_ += answer;
  new_line();
  return Typed{answer.size() <= kLongestAnswer, answer};
}

void ScriptedConsole::write(std::string_view bytes) {
  transcript_.append(bytes);
  for (char c : bytes) {
    if (static_cast<unsigned char>(c) >= 32) put_char(c);
  }
}

void ScriptedConsole::write_line_end() { new_line(); }

void ScriptedConsole::put_char(char c) {
  if (col_ >= kWidth) new_line();
  rows_[static_cast<std::size_t>(row_)][static_cast<std::size_t>(col_)] = c;
  ++col_;
  current_line_ += c;
}

void ScriptedConsole::new_line() {
  transcript_ += '\n';
  current_line_.clear();
  col_ = 0;
  if (++row_ == kRows) {
    rows_.erase(rows_.begin());
    rows_.push_back(kBlankRow);
    row_ = kRows - 1;
  }
}

}  // namespace divu
