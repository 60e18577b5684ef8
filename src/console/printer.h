#pragma once
// The printer as a line destination: 80 columns, CR LF line ends, and a column
// that counts only printable bytes (CR resets it, BS steps back) and carries on
// from one hardcopy to the next like a real printer head. The bytes go to a
// PrinterPort (device, file, folder, command or memory), flushed line by line.
#include <string_view>

#include "console/destination.h"
#include "platform/printer_port.h"

namespace divu {

namespace printer_codes {
inline constexpr std::string_view kPreamble{"\x1bO", 2};
inline constexpr std::string_view kSetup{"\x1b~\x01\x1bP\x00\x1b" "E", 8};
inline constexpr std::string_view kPageEnd{"\x1bN\x03\x1br\x03\x0c", 7};
}  // namespace printer_codes

class Printer : public Destination {
 public:
  explicit Printer(PrinterPort& port) : port_(port) {}
  // Raw printer codes: no fitting and no line end, counted as the printer counts.
  void codes(std::string_view bytes);
  // The printer command of the menus: preamble, setup and page-end codes.
  void printer_command();
  // The cycle is back at its menu: flush and close the destination.
  void finish();
  // The job number of the cycle now running, for destinations that name
  // their program files after it.
  void begin_job(double job);

 protected:
  void write(std::string_view bytes) override;
  void write_line_end() override;

 private:
  void flush();
  PrinterPort& port_;
  std::string pending_;
};

}  // namespace divu
