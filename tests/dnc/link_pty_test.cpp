// The sender and the receiver on a real port (a pseudo-terminal) against the
// simulated control, in real time.
#include <gtest/gtest.h>

#include <algorithm>

#include "dnc/receive.h"
#include "dnc/send.h"
#include "platform/serial_port.h"
#include "testing/simulated_control.h"

namespace divu::dnc {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using testing::ControlRecord;
using testing::ControlSetup;
using testing::SimulatedControl;

// Plays whole transfers over a pseudo-terminal, with SimulatedControl at one end and send_tape or
// receive_tape at the other. send_to has the control reading before the port opens, and closes the
// port before it asks for the control's record. The tests then compare how the sender ended with
// what the control stored. These runs take real time, so timeouts and tapes are kept short.
const SerialFraming k8N1{2400, 8, SerialFraming::Parity::None, 1, SerialFraming::Handshake::None};

LineTiming timing(double start = 5, double stall = 2) {
  LineTiming t;
  // A character at 8N1 takes 10 bits, so 2400 baud carries 240 a second, or 4166666 ns each; this
  // must agree with k8N1.
  t.char_time = std::chrono::nanoseconds(1000000000 / 240);
  t.start_timeout = std::chrono::milliseconds(static_cast<long long>(start * 1000));
  t.stall_timeout = std::chrono::milliseconds(static_cast<long long>(stall * 1000));
  return t;
}

std::string program(int blocks) {
  std::string p = "O1234\n";
  for (int i = 0; i < blocks; ++i) p += "N" + std::to_string(i) + " G01 X1.2345 Z-0.5 F.008\n";
  return p + "M30\n";
}

std::string tape(int blocks) { return std::string(10, '\0') + "%\n" + program(blocks) + "%\n" + std::string(10, '\0'); }

struct Sent {
  SendResult result;
  ControlRecord control;
};

Sent send_to(ControlSetup setup, const std::string& t, const LineTiming& lt = timing()) {
  SimulatedControl control(setup);
  control.read();
  SteadyClock clock;
  LinkWatcher quiet;
  Sent sent;
  {
    SerialPort port(control.port(), k8N1);
    sent.result = send_tape(t, port, clock, lt, nullptr, quiet);
  }
  sent.control = control.finish(50ms);
  return sent;
}

TEST(LinkOnPty, ASendThatTheControlDoesNotHoldGoesThrough) {
  const Sent s = send_to({}, tape(10));
  EXPECT_EQ(s.result.end, SendEnd::Sent);
  EXPECT_TRUE(s.control.ended);
  EXPECT_EQ(s.control.alarm, "");
  EXPECT_EQ(s.control.stored, program(10));
  EXPECT_EQ(s.control.before_start, 0);
  EXPECT_EQ(s.control.holds, 0);
}

TEST(LinkOnPty, HeldManyTimesItNeverOverrunsTheControl) {
  ControlSetup setup;
  // tape(12) is 360 characters: 1.5 s on the line but 3 s to drain, so the control falls behind
  // and has to hold the sender repeatedly.
  setup.drain_cps = 120;  // half the line rate
  const Sent s = send_to(setup, tape(12));
  EXPECT_EQ(s.result.end, SendEnd::Sent);
  EXPECT_EQ(s.control.alarm, "");
  EXPECT_EQ(s.control.stored, program(12));
  EXPECT_GE(s.control.holds, 5);
  EXPECT_LE(s.control.most_after_hold, 2);
  std::printf("holds %d most after %d busy %.3f\n", s.control.holds, s.control.most_after_hold, s.control.busy);
}

TEST(LinkOnPty, AControlThatStopsReadingNeverGetsTheClosingPercent) {
  ControlSetup setup;
  setup.stop_after = 100;
  const Sent s = send_to(setup, tape(10), timing(5, 0.5));
  EXPECT_EQ(s.result.end, SendEnd::Stalled);
  // The closing percent is at offset 292 of tape(10), far past the 100 characters after which the
  // control stops, so the one counted is the opening percent.
  EXPECT_EQ(std::count(s.control.raw.begin(), s.control.raw.end(), '%'), 1);
  EXPECT_FALSE(s.control.ended);
  EXPECT_LE(s.control.most_after_hold, 2);
}

TEST(LinkOnPty, AControlThatNeverAsksGetsNothing) {
  ControlSetup setup;
  setup.never_start = true;
  const Sent s = send_to(setup, tape(3), timing(0.5));
  EXPECT_EQ(s.result.end, SendEnd::NoStart);
  EXPECT_EQ(s.control.raw, "");
}

ReceiveResult receive_from(SimulatedControl& control, const LineTiming& lt) {
  SteadyClock clock;
  LinkWatcher quiet;
  SerialPort port(control.port(), k8N1);
  return receive_tape(port, clock, lt, nullptr, quiet);
}

TEST(LinkOnPty, AReceivedTapeGoesBackAsItCame) {
  SimulatedControl punch;
  const std::string punched = "\x12" + std::string(30, '\0') + "%\n" + program(6) + "%\n" + std::string(30, '\0') + "\x14";
  punch.punch(punched);
  const ReceiveResult got = receive_from(punch, timing());
  ASSERT_EQ(got.end, ReceiveEnd::Received);
  EXPECT_EQ(got.tape, "%\n" + program(6) + "%\n");

  // The kept tape has lost its feed and control codes, and must still be a tape that the sender
  // can send.
  const Sent back = send_to({}, got.tape);
  EXPECT_EQ(back.result.end, SendEnd::Sent);
  EXPECT_EQ(back.control.stored, program(6));
}

TEST(LinkOnPty, AReceiveCutShortGivesNoTape) {
  SimulatedControl punch;
  // The suffix s keeps the NULs, where a plain literal would end at the first. The second argument
  // stops the punching before the closing percent.
  punch.punch("\x12\0\0\0%\n"s + program(6) + "%\n", 60);
  const ReceiveResult got = receive_from(punch, timing(5, 0.5));
  EXPECT_EQ(got.end, ReceiveEnd::Stalled);
  EXPECT_EQ(got.tape, "");
  EXPECT_TRUE(got.program_started);
}

}  // namespace
}  // namespace divu::dnc
