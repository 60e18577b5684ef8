#include "platform/real_environment.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "platform/command_printer_port.h"
#include "platform/file_printer_port.h"
#include "platform/folder_printer_port.h"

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

bool names_a_folder(const std::string& path) {
  if (path.back() == '/') return true;
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

void prepare_process() {
  // A standard stream closed by whoever started us is opened on /dev/null, so
  // that no file opened later (a journal, a printer file, a data file) takes
  // its number and receives the screen.
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
      const int null = ::open("/dev/null", O_RDWR | O_NOCTTY);
      if (null >= 0 && null != fd) ::close(null);
    }
  }
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

std::unique_ptr<PrinterPort> printer_port_from_environment() {
  const char* value = std::getenv("DIVU_PRINTER");
  std::string path = (value != nullptr && *value != '\0') ? value : "PRINTER.PRN";
  if (path.front() == '|') return std::make_unique<CommandPrinterPort>(path.substr(1), printer_timeout_ms());
  if (names_a_folder(path)) return std::make_unique<FolderPrinterPort>(path);
  return std::make_unique<FilePrinterPort>(path, printer_timeout_ms());
}

}  // namespace divu
