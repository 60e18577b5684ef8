#pragma once
// Ctrl-P on the table screens: the screen as it stands goes to the printer
// destination, and row 25 says where it went or why it did not. A fault of
// the printer here never ends the program.
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/printer.h"

namespace divu {

// The row-25 line after a hardcopy: "HARDCOPY: PRINTER.PRN, 14 LINES".
std::string hardcopy_notice(std::string_view where, int lines);

class PrinterScreenCopy : public ScreenCopy {
 public:
  PrinterScreenCopy(Console& con, Printer& prn) : con_(con), prn_(prn) {}
  void copy(const std::vector<std::string>& rows) override;

 private:
  Console& con_;
  Printer& prn_;
};

// Allows Ctrl-P on the console while it lives; what was allowed before comes back.
class ScreenCopyAllowed {
 public:
  ScreenCopyAllowed(Console& con, ScreenCopy& copy) : con_(con), before_(con.screen_copy_allowed()) {
    con.allow_screen_copy(&copy);
  }
  ~ScreenCopyAllowed() { con_.allow_screen_copy(before_); }
  ScreenCopyAllowed(const ScreenCopyAllowed&) = delete;
  ScreenCopyAllowed& operator=(const ScreenCopyAllowed&) = delete;

 private:
  Console& con_;
  ScreenCopy* before_;
};

}  // namespace divu
