// The speed of the bar simulation: a program of 1,000 moves is cut in under
// 50 ms, and the time grows with the moves, no faster: along a bar that
// grows with the program, and over the same material again and again.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "view/bar_simulation.h"
#include "view/preview.h"

namespace {

std::string number(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.4f", v);
  return buffer;
}

// Grooves 0.18 wide every 0.3 in along a 1 in bar, each cut with a 0.1 in
// blade in two plunges, the bottom, a corner and the rapids out (eight
// moves); the bar is as long as the grooves need.
std::string grooves(int count) {
  std::string p = "N1 (-GROOVES- T0100)\r\n( .18 -WIDE-WITH- .1 -WIDE-TOOL)\r\nG97 M13S 1000\r\nT0101\r\nG00 X1.1 Z.1\r\n";
  for (int k = 0; k < count; ++k) {
    double z = -0.3 * k - 0.3;
    p += "G00 Z" + number(z) + "\r\n";
    p += "G01 X.8 F.002\r\n";
    p += "G00 X1.1\r\n";
    p += "W-.08\r\n";
    p += "G01 X.8\r\n";
    p += "W.08\r\n";
    p += "G03 X.84 W.02 R.02\r\n";
    p += "G00 X1.1\r\n";
  }
  return p;
}

void BM_SimulateGrooves(benchmark::State& state) {
  int count = static_cast<int>(state.range(0)) / 8;
  divu::view::Preview p = divu::view::preview(grooves(count), {});
  std::size_t moves = 0;
  for (const divu::view::ProgramPreview& program : p.programs) moves += program.moves.size();
  divu::view::SimulationSettings settings;
  settings.stock = {1.0, 0.3 * count + 1.0, 0.0};
  for (auto _ : state) benchmark::DoNotOptimize(divu::view::simulate_bar(p, settings));
  state.counters["moves"] = static_cast<double>(moves);
  state.SetComplexityN(static_cast<benchmark::IterationCount>(moves));
}
BENCHMARK(BM_SimulateGrooves)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->Complexity();

// The same number of moves over one short bar: G90 boxes, many passes over
// the same 2 in of material.
std::string boxes(int passes) {
  std::string p = "N1 (-BOXES- T0100)\r\nG97 M13S 1000\r\nT0101\r\nG00 X2.1 Z.1\r\nG99 G90 X1.998 Z-2. F.01\r\n";
  for (int k = 1; k < passes; ++k) p += "X" + number(1.998 - 0.9 * k / passes) + "\r\n";
  return p;
}

void BM_SimulateBoxes(benchmark::State& state) {
  divu::view::Preview p = divu::view::preview(boxes(static_cast<int>(state.range(0)) / 4), {});
  std::size_t moves = 0;
  for (const divu::view::ProgramPreview& program : p.programs) moves += program.moves.size();
  divu::view::SimulationSettings settings;
  settings.stock = {2.0, 3.0, 0.0};
  for (auto _ : state) benchmark::DoNotOptimize(divu::view::simulate_bar(p, settings));
  state.counters["moves"] = static_cast<double>(moves);
  state.SetComplexityN(static_cast<benchmark::IterationCount>(moves));
}
BENCHMARK(BM_SimulateBoxes)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
