// How busy the sender keeps the line when the control does not hold it: a
// tape at 4800 baud with 11 bits a character (7E2 on a real line; a pty takes
// 8N2, which has the same character time), sent through a real port (a
// pseudo-terminal) to the simulated control, which times every character.
#include <benchmark/benchmark.h>

#include "dnc/send.h"
#include "platform/serial_port.h"
#include "testing/simulated_control.h"

namespace {

using namespace std::chrono_literals;

std::string tape(int blocks) {
  std::string t = "%\nO1234\n";
  for (int i = 0; i < blocks; ++i) t += "G01 X1.2345 Z-0.5 F.008\n";
  return t + "M30\n%\n";
}

void SendAt4800Baud7E2(benchmark::State& state) {
  const std::string t = tape(static_cast<int>(state.range(0)));
  double busy = 0;
  double seconds = 0;
  for (auto _ : state) {
    divu::testing::ControlSetup setup;
    setup.baud = 4800;
    setup.bits_per_character = 11;
    setup.start_after = 20ms;
    divu::testing::SimulatedControl control(setup);
    control.read();
    divu::dnc::LineTiming timing;
    timing.char_time = std::chrono::nanoseconds(11'000'000'000LL / 4800);
    timing.start_timeout = 5s;
    timing.stall_timeout = 5s;
    divu::SteadyClock clock;
    divu::dnc::LinkWatcher quiet;
    const auto begin = clock.now();
    {
      divu::SerialPort port(control.port(), {4800, 8, divu::SerialFraming::Parity::None, 2,
                                             divu::SerialFraming::Handshake::None});
      divu::dnc::send_tape(t, port, clock, timing, nullptr, quiet);
    }
    seconds = std::chrono::duration<double>(clock.now() - begin).count();
    const divu::testing::ControlRecord record = control.finish(20ms);
    if (!record.ended) state.SkipWithError("the control did not get the whole tape");
    busy = record.busy;
  }
  state.counters["line_busy_percent"] = busy * 100;
  state.counters["chars_per_second"] = static_cast<double>(t.size()) / seconds;
  state.counters["tape_chars"] = static_cast<double>(t.size());
}
BENCHMARK(SendAt4800Baud7E2)->Arg(40)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
