// The all-cycle session through the real process, measured in pairs in one
// run: divu against the divu of an earlier build (DIVU_OLD_BINARY, when set)
// and against a plain dynamically linked C++ program that reads the same
// answers and writes the same transcript and printer bytes
// (session_reference). Each iteration runs all of them once, one after the
// other, so that the machine's load falls on each alike. Peak memory is the
// largest resident set of any run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "bench/every_cycle_session.h"

namespace {

namespace fs = std::filesystem;

struct Run {
  double seconds = 0;      // wall time from fork to the end
  double cpu_seconds = 0;  // user and system time of the process
  long peak_kb = 0;
  int status = -1;
};

// One process in `folder` with `input` on standard input, standard output to
// `out` and the printer file `folder`/PRINTER.OUT started afresh.
Run run(const std::string& folder, const std::vector<std::string>& argv, const std::string& input,
        const std::string& out) {
  fs::remove(fs::path(folder) / "PRINTER.OUT");
  int in[2];
  if (::pipe(in) != 0) return {};
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in[0], 0);
    const int sink = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(sink, 1);
    ::dup2(sink, 2);
    ::close(in[0]);
    ::close(in[1]);
    if (::chdir(folder.c_str()) != 0) ::_exit(127);
    ::setenv("DIVU_PRINTER", (fs::path(folder) / "PRINTER.OUT").c_str(), 1);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  ::close(in[0]);
  if (::write(in[1], input.data(), input.size()) != static_cast<ssize_t>(input.size())) {
    ::close(in[1]);
    ::waitpid(pid, nullptr, 0);
    return {};
  }
  ::close(in[1]);
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  Run r;
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  r.cpu_seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                  static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
  r.peak_kb = usage.ru_maxrss;
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return r;
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A working folder with divu's four data files.
std::string work_folder() {
  std::string folder = (fs::temp_directory_path() / "divu-session-bench-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) return "";
  for (const auto& [name, content] : {std::pair<const char*, const char*>{"COLORON.DAT", "Y\r\n"},
                                      {"COLOR.DAT", "14,1,0\r\n"},
                                      {"JOB#.DAT", " 1234 \r\n"},
                                      {"P2FILE.DAT", "2\r\n"}}) {
    std::ofstream(fs::path(folder) / name, std::ios::binary) << content;
  }
  return folder;
}

struct Contender {
  std::string name;
  std::vector<std::string> argv;
  std::vector<double> seconds, cpu_seconds;
  long peak_kb = 0;
};

// The median: on a shared machine the mean carries every other job's bursts.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void AllCycleSessionInPairs(benchmark::State& state) {
  const std::string folder = work_folder();
  if (folder.empty()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  std::string input;
  for (const std::string& a : divu::bench::every_cycle_answers()) input += a + "\n";

  // What divu writes for the session is what the yardstick writes.
  const fs::path dir(folder);
  const std::string transcript = (dir / "EXPECTED.TXT").string();
  const std::string printer = (dir / "EXPECTED.PRN").string();
  if (run(folder, {DIVU_BINARY}, input, transcript).status != 0) {
    state.SkipWithError("divu did not end the session with status 0");
    return;
  }
  fs::rename(dir / "PRINTER.OUT", printer);

  std::vector<Contender> contenders = {{"divu", {DIVU_BINARY}, {}, {}},
                                       {"reference", {SESSION_REFERENCE_BINARY, transcript, printer}, {}, {}}};
  const char* old = std::getenv("DIVU_OLD_BINARY");
  if (old != nullptr && *old != '\0') contenders.push_back({"old", {old}, {}, {}});

  const std::string out = (dir / "OUT.TXT").string();
  for (auto _ : state) {
    for (std::size_t i = 0; i < contenders.size(); ++i) {
      Contender& c = contenders[i];
      const Run r = run(folder, c.argv, input, out);
      if (r.status != 0) {
        state.SkipWithError((c.name + " did not end with status 0").c_str());
        return;
      }
      if (i == 1 && read_file(out) != read_file(transcript)) {
        state.SkipWithError("the reference wrote another transcript");
        return;
      }
      c.seconds.push_back(r.seconds);
      c.cpu_seconds.push_back(r.cpu_seconds);
      c.peak_kb = std::max(c.peak_kb, r.peak_kb);
    }
  }
  for (const Contender& c : contenders) {
    state.counters[c.name + "_us"] = median(c.seconds) * 1e6;
    state.counters[c.name + "_cpu_us"] = median(c.cpu_seconds) * 1e6;
    state.counters[c.name + "_peak_kB"] = static_cast<double>(c.peak_kb);
  }
  const auto ratio = [&](std::size_t other) { return median(contenders[0].seconds) / median(contenders[other].seconds); };
  state.counters["divu_per_reference"] = ratio(1);
  state.counters["divu_peak_per_reference"] =
      static_cast<double>(contenders[0].peak_kb) / static_cast<double>(contenders[1].peak_kb);
  if (contenders.size() > 2) state.counters["divu_per_old"] = ratio(2);
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}
BENCHMARK(AllCycleSessionInPairs)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
