#pragma once
#include <string>

#include "platform/printer_port.h"

namespace divu {

// A folder of program files for DNC: each hardcopy becomes a new file
// JOB<job>-<sequence>.NC, the sequence being the next free number from 001.
// Files are created exclusively, so an existing program is never overwritten.
// A hardcopy is written under a hidden name and gets its .NC name only when
// it is complete (back at the menu): a program cut short by a fault or by
// Ctrl-C must never be there for the control to load.
// Printer commands are not part of a program and write nothing here.
class FolderPrinterPort : public PrinterPort {
 public:
  explicit FolderPrinterPort(std::string folder);
  ~FolderPrinterPort() override;
  void write(std::string_view bytes) override;
  void close() override;
  bool takes_printer_commands() const override { return false; }
  void begin_job(std::string_view job_as_printed) override;
  bool starts_each_hardcopy_at_column_0() const override { return true; }

  // "JOB1234-001.NC": the job number's characters as printed, a leading minus
  // written as "M".
  static std::string file_name(const std::string& job, int sequence);

 private:
  void open();
  // Gives the finished hardcopy the next free name.
  void publish();
  void discard();
  std::string folder_;
  std::string partial_;
  std::string job_ = "0";
  std::string file_job_;
  int fd_ = -1;
};

}  // namespace divu
