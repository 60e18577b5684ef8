#include "dnc/tape_collector.h"

#include "dnc/line_timing.h"

namespace divu::dnc {

void TapeCollector::take(std::string_view bytes) {
  for (char raw : bytes) {
    if (state_ == State::Complete) return;
    const char c = static_cast<char>(raw & 0x7F);
    if (c == kDc2) {
      punching_ = true;
      continue;
    }
    if (c == kDc4) {
      punching_ = false;
      continue;
    }
    if (!punching_ || c == '\0' || c == '\x7F' || c == '\r' || c == kDc1 || c == kDc3) continue;
    if (state_ == State::Before) {
      if (c == '%') {
        tape_.assign(1, '%');
        state_ = State::Inside;
      }
      continue;
    }
    if (c == '%') {
      if (tape_.back() != '\n') {
        tape_ += '\n';
        ++blocks_;
      }
      tape_ += "%\n";
      ++blocks_;
      state_ = State::Complete;
      continue;
    }
    if (c == '\n') ++blocks_;
    tape_ += c;
  }
}

}  // namespace divu::dnc
