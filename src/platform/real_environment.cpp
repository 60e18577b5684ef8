#include "platform/real_environment.h"

#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/file_printer_port.h"

namespace divu {

namespace {

constexpr int kDefaultTimeoutSeconds = 10;

int printer_timeout_ms() {
  const char* value = std::getenv("DIVU_PRINTER_TIMEOUT");
  if (value != nullptr && *value != '\0') {
    char* end = nullptr;
    double seconds = std::strtod(value, &end);
    if (end != value && *end == '\0' && seconds > 0 && seconds < 86400) {
      return static_cast<int>(seconds * 1000);
    }
  }
  return kDefaultTimeoutSeconds * 1000;
}

}  // namespace

void prepare_process() {
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

std::unique_ptr<PrinterPort> printer_port_from_environment() {
  const char* value = std::getenv("DIVU_PRINTER");
  std::string path = (value != nullptr && *value != '\0') ? value : "PRINTER.PRN";
  return std::make_unique<FilePrinterPort>(path, printer_timeout_ms());
}

}  // namespace divu
