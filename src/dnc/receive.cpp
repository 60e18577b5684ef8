#include "dnc/receive.h"

#include <algorithm>

#include "dnc/tape_collector.h"
#include "platform/error.h"

namespace divu::dnc {

namespace {

using std::chrono::nanoseconds;
constexpr nanoseconds kTellEvery = std::chrono::milliseconds(200);

std::string blocks_text(std::size_t n) { return std::to_string(n) + (n == 1 ? " block" : " blocks"); }

}  // namespace

ReceiveResult receive_tape(SerialLine& line, MonotonicClock& clock, const LineTiming& timing,
                           const std::function<bool()>& interrupted, LinkWatcher& watcher) {
  ReceiveResult result;
  TapeCollector collector;
  auto deadline = clock.now() + timing.start_timeout;
  bool heard = false;
  try {
    while (!collector.complete()) {
      if (interrupted && interrupted()) {
        result.end = ReceiveEnd::Interrupted;
        break;
      }
      const auto now = clock.now();
      if (now >= deadline) {
        result.end = heard ? ReceiveEnd::Stalled : ReceiveEnd::NoStart;
        break;
      }
      if (heard) {
        LinkProgress p;
        p.bytes = result.bytes;
        p.blocks = collector.blocks();
        watcher.progress(p);
      } else {
        watcher.waiting(deadline - now);
      }
      const std::string got = line.read_until(std::min(deadline, now + kTellEvery));
      if (got.empty()) continue;
      heard = true;
      result.bytes += got.size();
      collector.take(got);
      deadline = clock.now() + timing.stall_timeout;
    }
  } catch (const Error& e) {
    result.end = ReceiveEnd::LineFailed;
    result.fault = e.what();
  }
  result.blocks = collector.blocks();
  result.program_started = collector.started();
  if (collector.complete()) {
    result.end = ReceiveEnd::Received;
    result.tape = collector.tape();
  }
  return result;
}

std::string receive_report(const ReceiveResult& r, const std::string& out, const LineTiming& timing) {
  const std::string so_far =
      r.program_started ? blocks_text(r.blocks) + " had come, the closing \"%\" had not"
                        : "no \"%\" had come";
  const std::string none = "; " + out + " was not written";
  switch (r.end) {
    case ReceiveEnd::Received:
      return "received " + blocks_text(r.blocks) + " into " + out;
    case ReceiveEnd::NoStart:
      return "the control sent nothing within " + seconds_text(timing.start_timeout) + " s (EDIT mode, then PUNCH)" +
             none;
    case ReceiveEnd::Stalled:
      return "the line was quiet longer than " + seconds_text(timing.stall_timeout) + " s: " + so_far + none;
    case ReceiveEnd::Interrupted:
      return "interrupted: " + so_far + none;
    case ReceiveEnd::LineFailed:
      return r.fault + ": " + so_far + none;
  }
  return {};
}

}  // namespace divu::dnc
