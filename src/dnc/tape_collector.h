#pragma once
// What a control punches, taken apart into the tape to keep: parity bits
// dropped; start codes, NUL and DEL feed and everything else before the first
// "%" dropped; DC2 starts and DC4 stops the punch (what comes between a DC4
// and the next DC2 is not the program's); CR, NUL, DEL and the handshake codes
// inside dropped; from the first "%" to the closing one, the closing "%" on a
// line of its own, with LF line ends.
#include <cstddef>
#include <string>
#include <string_view>

namespace divu::dnc {

class TapeCollector {
 public:
  void take(std::string_view bytes);
  bool started() const { return state_ != State::Before; }
  bool complete() const { return state_ == State::Complete; }
  const std::string& tape() const { return tape_; }
  // Lines ended by LF so far, the "%" lines too, as the tape counts blocks.
  std::size_t blocks() const { return blocks_; }

 private:
  enum class State { Before, Inside, Complete };
  State state_ = State::Before;
  bool punching_ = true;
  std::string tape_;
  std::size_t blocks_ = 0;
};

}  // namespace divu::dnc
