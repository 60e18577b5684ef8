#include "platform/terminal_console.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/cp437.h"
#include "platform/error.h"
#include "platform/fd_io.h"
#include "platform/standard_streams.h"

namespace divu {

namespace {

constexpr std::size_t kLongestAnswer = 255;
constexpr int kRows = 25;

// What restore_terminal() needs, kept where a signal handler can reach it.
struct SavedTerminal {
  bool in_tty = false;
  bool out_tty = false;
  bool scroll_region = false;
  int in_fd = 0;
  int out_fd = 1;
  termios original{};
};
SavedTerminal g_saved;

extern "C" void on_interrupt(int) {
  restore_terminal();
  write_all(g_saved.out_fd, "\n");
  ::_exit(130);
}

// PC palette order (black, blue, green, cyan, red, magenta, brown, white)
// in ANSI order (black, red, green, yellow, blue, magenta, cyan, white).
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

void restore_terminal() noexcept {
  if (g_saved.out_tty) {
    write_all(g_saved.out_fd, g_saved.scroll_region ? "\x1b[0m\x1b[r\x1b[?25h" : "\x1b[0m\x1b[?25h");
  }
  if (g_saved.in_tty) ::tcsetattr(g_saved.in_fd, TCSANOW, &g_saved.original);
}

TerminalConsole::TerminalConsole(int in_fd, int out_fd)
    : in_fd_(in_fd),
      out_fd_(out_fd),
      in_tty_(::isatty(in_fd) == 1),
      out_tty_(::isatty(out_fd) == 1),
      utf8_(!out_tty_ || locale_speaks_utf8()) {
  g_saved.in_tty = in_tty_;
  g_saved.out_tty = out_tty_;
  g_saved.in_fd = in_fd;
  g_saved.out_fd = out_fd;
  if (in_tty_) ::tcgetattr(in_fd, &g_saved.original);
  if (out_tty_) {
    // Keep scrolling inside the 80x25 screen on a taller terminal.
    winsize ws{};
    if (::ioctl(out_fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > kRows) {
      g_saved.scroll_region = true;
      control("\x1b[1;25r");
    }
  }
  struct sigaction sa {};
  sa.sa_handler = on_interrupt;
  sigemptyset(&sa.sa_mask);
  ::sigaction(SIGINT, &sa, nullptr);
  ::sigaction(SIGTERM, &sa, nullptr);
  ::sigaction(SIGHUP, &sa, nullptr);
  const char* journal = std::getenv("DIVU_JOURNAL");
  if (journal != nullptr && *journal != '\0') journal_ = std::make_unique<AnswerJournal>(journal);
}

TerminalConsole::~TerminalConsole() {
  flush();
  restore_terminal();
}

void TerminalConsole::flush() {
  write_all(out_fd_, out_);
  out_.clear();
}

void TerminalConsole::control(std::string_view sequence) {
  if (out_tty_) out_.append(sequence);
}

void TerminalConsole::clear() {
  control("\x1b[H\x1b[2J");
  set_column(0);
}

void TerminalConsole::locate(int row, int col) {
  if (row < 1 || row > kRows || col < 0 || col > kWidth) throw Error(errors::kIllegalFunctionCall);
  if (col == 0) col = column() + 1;
  control("\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H");
  set_column(col - 1);
}

void TerminalConsole::color(int foreground, int background) {
  if (foreground < 0 || foreground > 31 || background < 0 || background > 15) {
    throw Error(errors::kIllegalFunctionCall);
  }
  const bool blink = foreground >= 16;
  const int fg = foreground % 16;
  std::string seq = "\x1b[0;";
  if (blink) seq += "5;";
  seq += std::to_string((fg >= 8 ? 90 : 30) + kAnsi[fg % 8]);
  seq += ";";
  seq += std::to_string((background >= 8 ? 100 : 40) + kAnsi[background % 8]);
  seq += "m";
  control(seq);
}

void TerminalConsole::beep() {
  if (out_tty_) out_ += '\a';
  flush();
}

void TerminalConsole::write(std::string_view bytes) {
  bool plain = true;
  for (char c : bytes) plain = plain && static_cast<unsigned char>(c) < 128;
  if (plain) {
    out_.append(bytes);
  } else {
    out_ += utf8_ ? cp437_to_utf8(bytes) : cp437_to_ascii(bytes);
  }
  if (out_.size() > 8192) flush();
}

void TerminalConsole::write_line_end() { out_ += '\n'; }

bool TerminalConsole::fill_input() {
  if (in_eof_) return false;
  char buffer[4096];
  for (;;) {
    ssize_t n = ::read(in_fd_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      in_eof_ = true;
      return false;
    }
    in_.append(buffer, static_cast<std::size_t>(n));
    return true;
  }
}

TerminalConsole::Typed TerminalConsole::read_answer() {
  flush();
  std::size_t end;
  while ((end = in_.find('\n')) == std::string::npos) {
    if (!fill_input()) {
      if (in_.empty()) throw Error(errors::kInputPastEnd);
      end = in_.size();
      in_ += '\n';
      break;
    }
  }
  std::string typed = in_.substr(0, end);
  in_.erase(0, end + 1);
  if (!typed.empty() && typed.back() == '\r') typed.pop_back();
  if (journal_) journal_->record(typed);
  if (!in_tty_) {
    // The transcript shows the answer after its prompt, as the screen would.
    out_ += typed;
    out_ += '\n';
  } else if (!out_tty_) {
    // The terminal showed the typing; the transcript still leaves the line.
    out_ += '\n';
  }
  // The longest answer counts PC characters, whatever their UTF-8 length.
  std::optional<std::string> pc = utf8_to_cp437(typed);
  if (!pc || pc->size() > kLongestAnswer) return Typed{false, {}};
  return Typed{true, *pc};
}

void TerminalConsole::wait_key() {
  flush();
  if (!in_.empty()) {
    in_.erase(0, 1);
    return;
  }
  if (!in_tty_) {
    char byte;
    while (::read(in_fd_, &byte, 1) < 0 && errno == EINTR) {
    }
    return;
  }
  termios raw = g_saved.original;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  ::tcsetattr(in_fd_, TCSANOW, &raw);
  char byte;
  while (::read(in_fd_, &byte, 1) < 0 && errno == EINTR) {
  }
  ::tcsetattr(in_fd_, TCSANOW, &g_saved.original);
}

}  // namespace divu
