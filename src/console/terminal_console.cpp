#include "console/terminal_console.h"

#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/cp437.h"
#include "platform/error.h"

namespace divu {

namespace {
constexpr std::size_t kLongestAnswer = 255;
constexpr std::size_t kOutputKept = 8192;
}  // namespace

TerminalConsole::TerminalConsole(int in_fd, int out_fd) : terminal_(in_fd, out_fd) {
  const char* journal = std::getenv("DIVU_JOURNAL");
  if (journal != nullptr && *journal != '\0') journal_ = std::make_unique<AnswerJournal>(journal);
}

TerminalConsole::~TerminalConsole() { terminal_.flush(); }

void TerminalConsole::flush() { terminal_.flush(); }

void TerminalConsole::clear() {
  terminal_.clear_screen();
  set_column(0);
}

void TerminalConsole::locate(int row, int col) {
  if (row < 1 || row > Terminal::kRows || col < 0 || col > kWidth) throw Error(errors::kIllegalFunctionCall);
  if (col == 0) col = column() + 1;
  terminal_.move_cursor(row, col);
  set_column(col - 1);
}

void TerminalConsole::color(int foreground, int background) {
  if (foreground < 0 || foreground > 31 || background < 0 || background > 15) {
    throw Error(errors::kIllegalFunctionCall);
  }
  terminal_.set_colours(foreground, background);
}

void TerminalConsole::beep() { terminal_.bell(); }

void TerminalConsole::write(std::string_view bytes) {
  bool plain = true;
  for (char c : bytes) plain = plain && static_cast<unsigned char>(c) < 128;
  if (plain) {
    terminal_.write(bytes);
  } else {
    terminal_.write(terminal_.speaks_utf8() ? cp437_to_utf8(bytes) : cp437_to_ascii(bytes));
  }
  if (terminal_.pending() > kOutputKept) terminal_.flush();
}

void TerminalConsole::write_line_end() { terminal_.write("\n"); }

TerminalConsole::Typed TerminalConsole::read_answer() {
  terminal_.flush();
  std::optional<std::string> line = terminal_.read_line();
  if (!line) throw Error(errors::kInputPastEnd);
  const std::string& typed = *line;
  if (journal_) journal_->record(typed);
  if (!terminal_.input_is_terminal()) {
    // The transcript shows the answer after its prompt, as the screen would.
    terminal_.write(typed);
    terminal_.write("\n");
  } else if (!terminal_.output_is_terminal()) {
    // The terminal showed the typing; the transcript still leaves the line.
    terminal_.write("\n");
  }
  // The longest answer counts PC characters, whatever their UTF-8 length.
  std::optional<std::string> pc = utf8_to_cp437(typed);
  if (!pc || pc->size() > kLongestAnswer) return Typed{false, {}};
  return Typed{true, *pc};
}

void TerminalConsole::wait_key() { terminal_.wait_key(); }

}  // namespace divu
