#include "platform/error.h"
#include "testing/memory_files.h"

namespace divu {

std::string MemoryFiles::read(const std::string& name) {
  auto it = content.find(name);
  if (it == content.end()) throw Error(errors::kFileNotFound);
  return it->second;
}

void MemoryFiles::replace(const std::string& name, std::string_view data) {
  if (fault_ != nullptr) {
    const char* fault = fault_;
    fault_ = nullptr;
    throw Error(fault);
  }
  content[name] = std::string(data);
}

}  // namespace divu
