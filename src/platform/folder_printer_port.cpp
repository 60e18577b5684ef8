#include "platform/folder_printer_port.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "platform/error.h"

namespace divu {

namespace {

// Far more programs than a job ever gets; past it the folder wants tidying.
constexpr int kLastSequence = 99999;

}  // namespace

FolderPrinterPort::FolderPrinterPort(std::string folder) : folder_(std::move(folder)) {
  if (folder_.empty()) folder_ = ".";
  if (folder_.back() != '/') folder_ += '/';
}

FolderPrinterPort::~FolderPrinterPort() {
  if (fd_ >= 0) ::close(fd_);
}

std::string FolderPrinterPort::file_name(const std::string& job, int sequence) {
  std::string digits = job;
  while (!digits.empty() && digits.front() == ' ') digits.erase(0, 1);
  if (!digits.empty() && digits.front() == '-') digits.front() = 'M';
  char seq[16];
  std::snprintf(seq, sizeof seq, "%03d", sequence);
  return "JOB" + digits + "-" + seq + ".NC";
}

void FolderPrinterPort::begin_job(std::string_view job_as_printed) { job_ = std::string(job_as_printed); }

void FolderPrinterPort::open() {
  for (int sequence = 1; sequence <= kLastSequence; ++sequence) {
    const std::string path = folder_ + file_name(job_, sequence);
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd_ >= 0) return;
    if (errno == EEXIST || errno == EINTR) continue;
    throw printer_fault(errors::kDeviceUnavailable);
  }
  throw printer_fault(errors::kDeviceUnavailable);
}

void FolderPrinterPort::write(std::string_view bytes) {
  if (bytes.empty()) return;
  if (fd_ < 0) open();
  while (!bytes.empty()) {
    ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw printer_fault(errors::kDeviceFault);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void FolderPrinterPort::close() {
  if (fd_ < 0) return;
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) throw printer_fault(errors::kDeviceFault);
}

}  // namespace divu
