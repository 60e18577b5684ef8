#include "console/printer.h"

namespace divu {

void Printer::codes(std::string_view bytes) {
  emit_unbroken(bytes);
  flush();
}

void Printer::printer_command() {
  if (!port_.takes_printer_commands()) return;
  codes(printer_codes::kPreamble);
  codes(printer_codes::kSetup);
  codes(printer_codes::kPageEnd);
}

void Printer::finish() {
  flush();
  port_.close();
  if (port_.starts_each_hardcopy_at_column_0()) set_column(0);
}

void Printer::begin_job(double job) { port_.begin_job(number_text(Dbl{job})); }

void Printer::write(std::string_view bytes) { pending_.append(bytes); }

void Printer::write_line_end() {
  pending_.append("\r\n");
  flush();
}

void Printer::flush() {
  if (pending_.empty()) return;
  std::string bytes;
  bytes.swap(pending_);
  port_.write(bytes);
}

}  // namespace divu
