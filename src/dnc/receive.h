#pragma once
// Taking a program that the control punches out (PUNCH on the control): the
// control's own start codes and feed are dropped, the tape is kept from the
// first "%" to the closing one. A receive that does not reach the closing "%"
// (the control stopped, the line went quiet for the stall time, Ctrl-C, a
// failing line) gives no tape at all.
#include <cstddef>
#include <functional>
#include <string>

#include "dnc/line_timing.h"
#include "dnc/link_watcher.h"
#include "platform/monotonic_clock.h"
#include "platform/serial_line.h"

namespace divu::dnc {

enum class ReceiveEnd { Received, NoStart, Stalled, Interrupted, LineFailed };

struct ReceiveResult {
  ReceiveEnd end = ReceiveEnd::Received;
  std::string tape;         // the whole tape; empty unless Received
  std::size_t bytes = 0;    // characters that came over the line
  std::size_t blocks = 0;   // blocks of the program so far
  bool program_started = false;  // its first "%" had come
  std::string fault;
};

ReceiveResult receive_tape(SerialLine& line, MonotonicClock& clock, const LineTiming& timing,
                           const std::function<bool()>& interrupted, LinkWatcher& watcher);

// The one line divu-dnc prints at the end of a receive; `out` is the file.
std::string receive_report(const ReceiveResult& result, const std::string& out, const LineTiming& timing);

}  // namespace divu::dnc
