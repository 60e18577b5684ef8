// The sender in made-up time: it waits for the control's DC1, keeps to the
// line rate, stops at a DC3 before the next character, and never sends the
// closing "%" of a send that it could not finish.
#include "dnc/send.h"

#include <gtest/gtest.h>

#include "testing/fake_serial_line.h"

namespace divu::dnc {
namespace {

using namespace std::chrono_literals;
using testing::FakeSerialLine;
using testing::ManualClock;

// 2400 baud 8N1: 240 characters a second.
LineTiming timing(bool handshake = true) {
  LineTiming t;
  t.char_time = std::chrono::nanoseconds(1000000000 / 240);
  // Without the handshake the sender neither waits for DC1 nor stops at DC3.
  t.handshake = handshake;
  t.start_timeout = 5s;
  t.stall_timeout = 2s;
  return t;
}

// Gives 24 blocks and 494 bytes: 8 bytes for "%" and O1234, 20 lines of 24 bytes, then 6 bytes for
// M30 and "%". The block counts in the reports below rest on these lengths.
std::string tape() {
  std::string t = "%\nO1234\n";
  for (int i = 0; i < 20; ++i) t += "G01 X1.2345 Z-0.5 F.008\n";
  return t + "M30\n%\n";
}

// Holds one send with its own clock and line. An empty interrupted means that nothing interrupts;
// a test sets it, and scripts the line, before calling send().
struct SendRun {
  ManualClock clock;
  FakeSerialLine line{clock};
  LinkWatcher quiet;
  std::function<bool()> interrupted;
  SendResult result;
  void send(const std::string& t, const LineTiming& lt = timing()) {
    result = send_tape(t, line, clock, lt, interrupted, quiet);
  }
};

TEST(Send, WaitsForDc1AndKeepsToTheLineRate) {
  SendRun run;
  run.line.say_at(1500ms, "\x11");
  const std::string t = tape();
  run.send(t);
  ASSERT_EQ(run.result.end, SendEnd::Sent);
  EXPECT_TRUE(run.result.closing_sent);
  EXPECT_EQ(run.line.written_text(), t);
  const auto ct = timing().char_time;
  const auto first = run.line.written.front().at;
  EXPECT_EQ(first, run.clock.start() + 1500ms);
  // Never more than half a character ahead of the line, never behind it.
  for (std::size_t k = 1; k < run.line.written.size(); ++k) {
    // Times are measured from the first character, so small delays cannot add up: character 1 is
    // due about 2.1 ms after it, character 2 about 6.2 ms, and so on in steps of one character
    // time.
    EXPECT_EQ(run.line.written[k].at - first, ct * static_cast<long long>(k) - ct / 2) << k;
  }
  EXPECT_EQ(run.result.blocks, 24u);
  EXPECT_EQ(send_report(run.result, t, timing()), "sent 24 blocks, " + std::to_string(t.size()) + " bytes");
}

TEST(Send, NothingFollowsADc3UntilDc1) {
  SendRun run;
  run.line.say_at(0ms, "\x11");
  // 40 and 41 are neighbours, so the second hold comes at the very first character after a
  // release.
  std::vector<std::size_t> holds = {40, 41, 200, 350};
  MonotonicClock::time_point held_at{};
  run.line.on_write = [&](std::size_t k) {
    for (std::size_t h : holds)
      if (k == h) {
        held_at = run.clock.now();
        run.line.say_now("\x13");
        // say_at counts from the start of the clock, so the time already passed is added. The 700
        // ms hold stays under the 2 s stall time.
        run.line.say_at(run.clock.now() - run.clock.start() + 700ms, "\x11");
      }
  };
  const std::string t = tape();
  run.send(t);
  ASSERT_EQ(run.result.end, SendEnd::Sent);
  EXPECT_EQ(run.line.written_text(), t);
  for (std::size_t h : holds) {
    // The next character goes out only once the DC1 has come.
    EXPECT_GE(run.line.written[h + 1].at - run.line.written[h].at, 700ms) << h;
  }
}

TEST(Send, AControlThatNeverAsksGetsNothing) {
  SendRun run;
  std::vector<long long> countdown;
  struct Counting : LinkWatcher {
    std::vector<long long>* seen;
    void waiting(std::chrono::nanoseconds left) override {
      // The pointer must be set before the send, as this writes through it without a check.
      seen->push_back(std::chrono::duration_cast<std::chrono::milliseconds>(left).count());
    }
  } watcher;
  watcher.seen = &countdown;
  const std::string t = tape();
  // Calls send_tape directly because run.send() would pass the quiet watcher.
  run.result = send_tape(t, run.line, run.clock, timing(), nullptr, watcher);
  EXPECT_EQ(run.result.end, SendEnd::NoStart);
  EXPECT_TRUE(run.line.written.empty());
  EXPECT_EQ(run.clock.now() - run.clock.start(), 5s);
  ASSERT_FALSE(countdown.empty());
  // The first call comes before any time has passed, with the whole 5 s left; the last must come
  // within 200 ms of the end.
  EXPECT_EQ(countdown.front(), 5000);
  EXPECT_LE(countdown.back(), 200);
  EXPECT_EQ(send_report(run.result, t, timing()),
            "the control did not ask for the program within 5 s (EDIT mode, then READ); nothing was sent");
}

TEST(Send, CutShortItNeverSendsTheClosingPercent) {
  const std::string t = tape();
  const std::string cut = "; the closing \"%\" was not sent, so the control holds no complete program";
  struct Case {
    const char* what;
    std::function<void(SendRun&)> arrange;
    SendEnd end;
    std::string report;
  };
  // A block counts once its line end has gone out. After 100 bytes that is 5 blocks, since the
  // fifth ends at byte 80 and the sixth at 104; after 30 bytes it is 2, since the third ends at
  // byte 32.
  const Case cases[] = {
      {"held past the stall time",
       [](SendRun& r) {
         r.line.on_write = [&r](std::size_t k) {
           // Indexes start at 0, so the DC3 comes right after the hundredth character.
           if (k == 99) r.line.say_now("\x13");
         };
       },
       SendEnd::Stalled,
       "the control held the line longer than 2 s: stopped after 5 of 24 blocks (100 of " +
           std::to_string(t.size()) + " bytes)" + cut},
      {"Ctrl-C", [](SendRun& r) { r.interrupted = [&r] { return r.line.written.size() >= 30; }; },
       SendEnd::Interrupted,
       "interrupted: stopped after 2 of 24 blocks (30 of " + std::to_string(t.size()) + " bytes)" + cut},
      {"a port that stops taking characters",
       [](SendRun& r) { r.line.queued = [&r] { return r.line.written.size() >= 40 ? std::size_t{5} : 0; }; },
       SendEnd::LineFailed,
       "the port has not sent its characters for 2 s: stopped after 3 of 24 blocks (40 of " +
           std::to_string(t.size()) + " bytes)" + cut},
      {"a failing line", [](SendRun& r) { r.line.fail_from(60); }, SendEnd::LineFailed,
       "/dev/fake: the line failed: Input/output error: stopped after 4 of 24 blocks (60 of " +
           std::to_string(t.size()) + " bytes)" + cut},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SendRun run;
    // DC1 is there from the start, so each case gets past the wait and fails during the sending
    // itself.
    run.line.say_at(0ms, "\x11");
    c.arrange(run);
    run.send(t);
    EXPECT_EQ(run.result.end, c.end);
    EXPECT_FALSE(run.result.closing_sent);
    // The search starts at 1 to pass over the opening percent at 0.
    EXPECT_EQ(run.line.written_text().find('%', 1), std::string::npos);
    EXPECT_EQ(run.line.discards, 1) << "what the port still held is thrown away";
    EXPECT_EQ(send_report(run.result, t, timing()), c.report);
  }
}

TEST(Send, StoppedBeforeTheFirstCharacterNothingWasSent) {
  SendRun run;
  // True from the first check and no DC1 is scripted, so the send ends while still waiting for the
  // control.
  run.interrupted = [] { return true; };
  const std::string t = tape();
  run.send(t);
  EXPECT_EQ(run.result.end, SendEnd::Interrupted);
  EXPECT_TRUE(run.line.written.empty());
  EXPECT_EQ(send_report(run.result, t, timing()), "interrupted; nothing was sent");
}

TEST(Send, ADc3AfterTheClosingPercentEndsTheSendWhole) {
  SendRun run;
  run.line.say_at(0ms, "\x11");
  const std::string t = tape() + std::string(30, '\0');
  const std::size_t closing = t.rfind('%');
  run.line.on_write = [&](std::size_t k) {
    // The closing percent is at 492, so the DC3 comes after character 495, two NULs into the feed.
    // The program is already whole, so the other 28 NULs are dropped and the send counts as Sent.
    if (k == closing + 3) run.line.say_now("\x13");
  };
  run.send(t);
  EXPECT_EQ(run.result.end, SendEnd::Sent);
  EXPECT_EQ(run.line.written.size(), closing + 4);
  EXPECT_LT(run.clock.now() - run.line.written.back().at, 2 * timing().char_time) << "no stall wait";
}

TEST(Send, WithoutHandshakeItGoesAtOnce) {
  SendRun run;
  // No DC1 ever comes in this test; with the handshake on, the send would end as NoStart after 5
  // s.
  run.line.say_at(0ms, "\x13");  // a DC3 means nothing then
  const std::string t = tape();
  run.send(t, timing(false));
  EXPECT_EQ(run.result.end, SendEnd::Sent);
  EXPECT_EQ(run.line.written.front().at, run.clock.start());
  EXPECT_EQ(run.line.written_text(), t);
}

}  // namespace
}  // namespace divu::dnc
