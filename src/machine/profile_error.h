#pragma once
// A machine profile that cannot be used: the message is one line naming the
// file, and the line and key where they are known.
#include <stdexcept>
#include <string>

namespace divu::machine {

class ProfileError : public std::runtime_error {
 public:
  explicit ProfileError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace divu::machine
