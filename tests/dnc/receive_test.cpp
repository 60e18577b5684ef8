// What the control punches becomes the tape to keep, and only a whole one.
#include "dnc/receive.h"

#include <gtest/gtest.h>

#include "dnc/tape_collector.h"
#include "testing/fake_serial_line.h"

namespace divu::dnc {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using testing::FakeSerialLine;
using testing::ManualClock;

std::string parity(std::string s) {
  for (char& c : s)
    if (__builtin_parity(static_cast<unsigned char>(c))) c = static_cast<char>(c | 0x80);
  return s;
}

TEST(TapeCollector, KeepsTheTapeFromTheFirstPercentToTheClosingOne) {
  struct Case {
    const char* what;
    std::vector<std::string> pieces;
    bool complete;
    std::string tape;
  };
  const Case cases[] = {
      {"start codes and NUL feed before, feed and DC4 after",
       {"\x12"s + std::string(20, '\0') + "%\nO0012\nG00 X1.\nM30\n%\n" + std::string(20, '\0') + "\x14"},
       true,
       "%\nO0012\nG00 X1.\nM30\n%\n"},
      {"parity bits dropped", {parity("\x12\0\0%\nO0012\nM30\n%\n"s)}, true, "%\nO0012\nM30\n%\n"},
      {"CR LF line ends, feed and rubout inside", {"%\r\nO0012\r\n\0\x7FM30\r\n%\r\n"s}, true, "%\nO0012\nM30\n%\n"},
      {"split anywhere", {"\x12\0"s, "\0%"s, "\nO00", "12\nM", "30\n", "%"}, true, "%\nO0012\nM30\n%\n"},
      {"closing percent right after a block", {"%\nO0012\nM30%"}, true, "%\nO0012\nM30\n%\n"},
      {"what comes between DC4 and DC2 is not the program's",
       {"%\nO0012\n\x14G99 NOISE\n\x12M30\n%\n"}, true, "%\nO0012\nM30\n%\n"},
      {"nothing after the closing percent", {"%\nO1\n%\nO2\n%\n"}, true, "%\nO1\n%\n"},
      {"no closing percent", {"\x12%\nO0012\nG00 X1.\n"}, false, "%\nO0012\nG00 X1.\n"},
      {"only feed", {"\x12"s + std::string(50, '\0')}, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TapeCollector collector;
    for (const std::string& p : c.pieces) collector.take(p);
    EXPECT_EQ(collector.complete(), c.complete);
    EXPECT_EQ(collector.tape(), c.tape);
  }
}

LineTiming timing() {
  LineTiming t;
  t.char_time = std::chrono::nanoseconds(1000000000 / 240);
  t.start_timeout = 10s;
  t.stall_timeout = 3s;
  return t;
}

struct ReceiveRun {
  ManualClock clock;
  FakeSerialLine line{clock};
  LinkWatcher quiet;
  std::function<bool()> interrupted;
  ReceiveResult run() { return receive_tape(line, clock, timing(), interrupted, quiet); }
};

TEST(Receive, TakesAWholeProgram) {
  ReceiveRun r;
  r.line.say_at(4s, "\x12\0\0"s);
  r.line.say_at(5s, "%\nO0012\nG00 X1.\n");
  r.line.say_at(7s, "M30\n%\n\0\0\x14"s);
  const ReceiveResult result = r.run();
  EXPECT_EQ(result.end, ReceiveEnd::Received);
  EXPECT_EQ(result.tape, "%\nO0012\nG00 X1.\nM30\n%\n");
  EXPECT_EQ(r.clock.now() - r.clock.start(), 7s) << "done at the closing \"%\", not after a wait";
  EXPECT_EQ(receive_report(result, "O0012.TAP", timing()), "received 5 blocks into O0012.TAP");
}

TEST(Receive, ACutShortProgramGivesNoTape) {
  struct Case {
    const char* what;
    std::function<void(ReceiveRun&)> arrange;
    ReceiveEnd end;
    std::string report;
  };
  const Case cases[] = {
      {"nothing comes", [](ReceiveRun&) {}, ReceiveEnd::NoStart,
       "the control sent nothing within 10 s (EDIT mode, then PUNCH); O.TAP was not written"},
      {"the control stops halfway",
       [](ReceiveRun& r) { r.line.say_at(1s, "\x12%\nO0012\nG00 X1.\n"); }, ReceiveEnd::Stalled,
       "the line was quiet longer than 3 s: 3 blocks had come, the closing \"%\" had not; O.TAP was not written"},
      {"only feed comes", [](ReceiveRun& r) { r.line.say_at(1s, "\x12\0\0\0"s); }, ReceiveEnd::Stalled,
       "the line was quiet longer than 3 s: no \"%\" had come; O.TAP was not written"},
      {"Ctrl-C",
       [](ReceiveRun& r) {
         r.line.say_at(1s, "%\nO0012\n");
         r.interrupted = [&r] { return r.clock.now() - r.clock.start() > 2s; };
       },
       ReceiveEnd::Interrupted, "interrupted: 2 blocks had come, the closing \"%\" had not; O.TAP was not written"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReceiveRun r;
    c.arrange(r);
    const ReceiveResult result = r.run();
    EXPECT_EQ(result.end, c.end);
    EXPECT_EQ(result.tape, "");
    EXPECT_EQ(receive_report(result, "O.TAP", timing()), c.report);
  }
}

}  // namespace
}  // namespace divu::dnc
