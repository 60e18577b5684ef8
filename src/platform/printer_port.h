#pragma once
// Where the printer's bytes go. A port opens its destination when the first
// bytes of a hardcopy arrive and closes it at close(). Faults are thrown as
// printer faults: "Device unavailable", "Device fault", "Device timeout".
#include <string>
#include <string_view>

namespace divu {

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  virtual void write(std::string_view bytes) = 0;
  virtual void close() = 0;
  // A folder of program files takes hardcopies only, not printer commands.
  virtual bool takes_printer_commands() const { return true; }
  // The job number of the cycle now running, as printed (" 1234", "-12.5"),
  // for destinations that name their files after it.
  virtual void begin_job(std::string_view /*job_as_printed*/) {}
  // A destination that starts a new file per hardcopy has a fresh line each
  // time; a device carries its head position from one hardcopy to the next.
  virtual bool starts_each_hardcopy_at_column_0() const { return false; }
};

}  // namespace divu
