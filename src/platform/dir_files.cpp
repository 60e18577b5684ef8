#include "platform/dir_files.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/error.h"
#include "platform/fd_io.h"
#include "platform/file_replace.h"
#include "platform/folder_lock.h"

namespace divu {

namespace {

const char* file_error(int err) { return file_error_name(err, errors::kFileNotFound); }

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  int release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

}  // namespace

std::string DirFiles::read(const std::string& name) {
  Fd fd(::open(name.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) throw Error(file_error(errno));
  std::string content;
  char buffer[4096];
  for (;;) {
    ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      // A folder of that name, say: nothing there to read as a file.
      throw Error(errno == EISDIR ? errors::kFileNotFound : file_error(errno));
    }
    if (n == 0) break;
    content.append(buffer, static_cast<std::size_t>(n));
  }
  return content;
}

void DirFiles::replace(const std::string& name, std::string_view content) {
  try {
    replace_file(name, content, Durability::Synced);
  } catch (const FileReplaceError& e) {
    // The working folder gone from under us reads as the file's absence.
    throw Error(file_error(e.system_error()));
  }
}

void DirFiles::locked(const std::function<void()>& work) {
  FolderLock lock(".");
  work();
}

}  // namespace divu
