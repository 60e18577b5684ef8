#include "platform/file_printer_port.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <unistd.h>

#include "platform/error.h"

namespace divu {

namespace {

using Clock = std::chrono::steady_clock;

int remaining_ms(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

FilePrinterPort::~FilePrinterPort() {
  if (fd_ >= 0) ::close(fd_);
}

// Opened without blocking, so that a FIFO with no reader yet or a device that
// is off line runs into the timeout instead of hanging the program.
void FilePrinterPort::open() {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms_);
  for (;;) {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd_ >= 0) return;
    if (errno == EINTR) continue;
    if (errno != ENXIO) throw printer_fault(errors::kDeviceUnavailable);
    // A FIFO that nobody has opened for reading yet.
    if (remaining_ms(deadline) == 0) throw printer_fault(errors::kDeviceTimeout);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

void FilePrinterPort::write(std::string_view bytes) {
  if (bytes.empty()) return;
  if (fd_ < 0) open();
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms_);
  while (!bytes.empty()) {
    ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) throw printer_fault(errors::kDeviceFault);
    pollfd p{fd_, POLLOUT, 0};
    int left = remaining_ms(deadline);
    if (left == 0 || ::poll(&p, 1, left) == 0) throw printer_fault(errors::kDeviceTimeout);
    if (p.revents & (POLLERR | POLLHUP)) throw printer_fault(errors::kDeviceFault);
  }
}

void FilePrinterPort::close() {
  if (fd_ < 0) return;
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) throw printer_fault(errors::kDeviceFault);
}

}  // namespace divu
