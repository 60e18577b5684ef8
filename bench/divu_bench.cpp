// What the machinist waits for: a value through a mask and the plain format,
// a whole session of every cycle in memory, and the real program from start
// to the main menu and out (with its peak memory).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/main_menu.h"
#include "bench/every_cycle_session.h"
#include "console/printer.h"
#include "console/session.h"
#include "numbers/mask.h"
#include "numbers/number.h"
#include "testing/memory_files.h"
#include "testing/memory_printer_port.h"
#include "testing/scripted_console.h"

namespace {

void MaskItem(benchmark::State& state) {
  float value = 1.0625f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    std::string text = divu::format_mask("#.####", {value});
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(MaskItem);

void PlainNumber(benchmark::State& state) {
  float value = 3.333334E-02f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    std::string text = divu::number_text(value);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(PlainNumber);

void WholeSessionInMemory(benchmark::State& state) {
  const std::vector<std::string> answers = divu::bench::every_cycle_answers();
  std::size_t printed = 0;
  for (auto _ : state) {
    divu::ScriptedConsole con(answers);
    divu::MemoryPrinterPort port;
    divu::Printer prn(port);
    divu::MemoryFiles files;
    files.content["COLORON.DAT"] = "Y\r\n";
    files.content["COLOR.DAT"] = "14,1,0\r\n";
    files.content["JOB#.DAT"] = " 1234 \r\n";
    files.content["P2FILE.DAT"] = "2\r\n";
    divu::Session s{con, prn, files};
    if (divu::run_program(s) != 0 || con.answers_left()) {
      state.SkipWithError("the session did not run through to the exit");
      break;
    }
    printed = port.bytes.size();
  }
  state.counters["printer_bytes"] = static_cast<double>(printed);
}
BENCHMARK(WholeSessionInMemory)->Unit(benchmark::kMicrosecond);

// divu in a fresh working folder, answers "12" and "Y" on a pipe, the
// transcript thrown away.
void ProcessStartToExit(benchmark::State& state) {
  namespace fs = std::filesystem;
  std::string folder = (fs::temp_directory_path() / "divu-bench-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  for (const auto& [name, content] : {std::pair<const char*, const char*>{"COLORON.DAT", "Y\r\n"},
                                      {"COLOR.DAT", "14,1,0\r\n"},
                                      {"JOB#.DAT", " 1 \r\n"},
                                      {"P2FILE.DAT", "1\r\n"}}) {
    std::ofstream(fs::path(folder) / name, std::ios::binary) << content;
  }
  long peak_kb = 0;
  for (auto _ : state) {
    int in[2];
    if (::pipe(in) != 0) break;
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::dup2(in[0], 0);
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(null, 2);
      ::close(in[0]);
      ::close(in[1]);
      if (::chdir(folder.c_str()) != 0) ::_exit(127);
      ::execl(DIVU_BINARY, DIVU_BINARY, static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(in[0]);
    const char answers[] = "12\nY\n";
    if (::write(in[1], answers, sizeof answers - 1) < 0) state.SkipWithError("write failed");
    ::close(in[1]);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("divu did not end with status 0");
      break;
    }
    if (usage.ru_maxrss > peak_kb) peak_kb = usage.ru_maxrss;
  }
  state.counters["peak_rss_kB"] = static_cast<double>(peak_kb);
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}
BENCHMARK(ProcessStartToExit)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
